#include "platform/dynamic_library.h"

#include <dlfcn.h>

#include <system_error>

namespace corvane {

std::unique_ptr<DynamicLibrary> DynamicLibrary::Open(const std::filesystem::path& path,
                                                     std::string& error) {
    std::error_code status;
    if (!std::filesystem::is_regular_file(path, status)) {
        error = path.string() + ": not a library file";
        return nullptr;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlerror's message names the path already.
        const char* reason = dlerror();
        error = reason != nullptr ? reason : path.string() + ": cannot be loaded";
        return nullptr;
    }
    return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle, path));
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_ != nullptr) {
        dlclose(handle_);
    }
}

void* DynamicLibrary::Symbol(const char* name) const {
    // A null handle would make dlsym search the whole process.
    return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}

std::string_view DynamicLibraryEnding() {
    return ".so";
}

bool HasDynamicLibraryEnding(std::string_view fileName) {
    return fileName.ends_with(DynamicLibraryEnding());
}

}  // namespace corvane
