#include <windows.h>

#include "support/test_library.h"

namespace corvane::testing {

bool IsLibraryLoaded(const std::filesystem::path& path) {
    // GetModuleHandle finds a loaded module without loading it or counting a reference.
    return GetModuleHandleW(std::filesystem::absolute(path).make_preferred().c_str()) != nullptr;
}

}  // namespace corvane::testing
