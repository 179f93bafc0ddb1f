#include "library_folder.h"

#include <dlfcn.h>

namespace corvane::drivers {

std::filesystem::path LibraryFolderOf(const void* symbol) {
    Dl_info info{};
    if (dladdr(symbol, &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return std::filesystem::path(info.dli_fname).parent_path();
}

}  // namespace corvane::drivers
