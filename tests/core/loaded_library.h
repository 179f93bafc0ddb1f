#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <filesystem>

namespace corvane::testing {

// Whether the process has the library at path loaded, by anyone; asking loads nothing.
inline bool IsLibraryLoaded(const std::filesystem::path& path) {
#ifdef _WIN32
    return GetModuleHandleW(std::filesystem::absolute(path).make_preferred().c_str()) != nullptr;
#else
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) {
        return false;
    }
    dlclose(library);
    return true;
#endif
}

}  // namespace corvane::testing
