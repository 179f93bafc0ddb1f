#include "plugins/dynamic_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace corvane {

namespace {
thread_local std::string lastError;
}  // namespace

LibraryHandle OpenLibrary(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        lastError = path + ": not a library file";
        return nullptr;
    }
    LibraryHandle library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        lastError = reason != nullptr ? reason : path + ": cannot be loaded";
    }
    return library;
}

std::string LastLibraryError() {
    return lastError;
}

void* FindExport(LibraryHandle library, const char* name) {
    return library != nullptr ? dlsym(library, name) : nullptr;
}

void CloseLibrary(LibraryHandle library) {
    if (library != nullptr) {
        dlclose(library);
    }
}

}  // namespace corvane
