#include <cstddef>
#include <cstdint>

#include "entries/fuzz_entries.h"

// libFuzzer's entry point. Which entry function it calls is chosen when it is built.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return corvane::fuzz::CORVANE_FUZZ_ENTRY(data, size);
}
