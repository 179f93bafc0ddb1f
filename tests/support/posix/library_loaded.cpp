#include <dlfcn.h>

#include "support/test_library.h"

namespace corvane::testing {

bool IsLibraryLoaded(const std::filesystem::path& path) {
    // RTLD_NOLOAD only finds a library already loaded; the reference it takes is
    // given back at once.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) {
        return false;
    }
    dlclose(library);
    return true;
}

}  // namespace corvane::testing
