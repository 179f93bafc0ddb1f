#include <windows.h>

#include <string>

#include "library_folder.h"

namespace corvane::drivers {

std::filesystem::path LibraryFolderOf(const void* symbol) {
    HMODULE module = nullptr;
    if (GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCWSTR>(symbol), &module) == 0) {
        return {};
    }
    // The longest path Windows has is 32767 characters; a cut name is refused.
    constexpr std::size_t kLongestPath = 32768;
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        if (name.size() >= kLongestPath) {
            return {};
        }
        name.resize(name.size() * 2);
    }
}

}  // namespace corvane::drivers
