#include "platform/dynamic_library.h"

#include <windows.h>

#include <system_error>

#include "platform/path_text.h"
#include "platform/windows/code_page.h"
#include "platform/windows/system_message.h"

namespace corvane {

std::unique_ptr<DynamicLibrary> DynamicLibrary::Open(const std::filesystem::path& path,
                                                     std::string& error) {
    std::error_code status;
    if (!std::filesystem::is_regular_file(path, status)) {
        error = PathText(path) + ": not a library file";
        return nullptr;
    }
    // A full path with backslashes: LoadLibraryA looks a bare or relative name up along
    // the library search path, which could load another file than the one checked.
    std::filesystem::path full = std::filesystem::absolute(path, status);
    if (status) {
        error = PathText(path) + ": cannot be loaded (" + status.message() + ")";
        return nullptr;
    }
    full.make_preferred();
    const std::string utf8 = PathText(full);
    const std::string ansi = Utf8ToAnsi(utf8);
    if (ansi.empty() || AnsiToUtf8(ansi) != utf8) {
        error = utf8 +
                ": cannot be loaded (its path holds characters outside the system "
                "code page)";
        return nullptr;
    }
    HMODULE handle = LoadLibraryA(ansi.c_str());
    if (handle == nullptr) {
        error = utf8 + ": " + SystemErrorText(GetLastError());
        return nullptr;
    }
    return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle, path));
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_ != nullptr) {
        FreeLibrary(static_cast<HMODULE>(handle_));
    }
}

void* DynamicLibrary::Symbol(const char* name) const {
    if (handle_ == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

std::string_view DynamicLibraryEnding() {
    return ".dll";
}

bool HasDynamicLibraryEnding(std::string_view fileName) {
    const std::string_view ending = DynamicLibraryEnding();
    if (fileName.size() < ending.size()) {
        return false;
    }
    const std::string_view tail = fileName.substr(fileName.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        const char c = tail[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != ending[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace corvane
