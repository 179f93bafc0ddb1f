#include "support/test_library.h"

#include <stdexcept>
#include <string>

namespace corvane::testing {

std::unique_ptr<DynamicLibrary> LoadTestLibrary(const std::filesystem::path& path) {
    std::string error;
    std::unique_ptr<DynamicLibrary> library = DynamicLibrary::Open(path, error);
    if (library == nullptr) {
        throw std::runtime_error("cannot load " + path.string() + ": " + error);
    }
    return library;
}

}  // namespace corvane::testing
