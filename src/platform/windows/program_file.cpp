#include "platform/program_file.h"

#include <windows.h>

#include <string>
#include <system_error>

namespace corvane {

namespace fs = std::filesystem;

// The wide call: the ANSI one would turn every character of the folder's name that the
// code page lacks into "?", and the program would look for its Devices folder in a
// folder that does not exist.
fs::path RunningProgramFile(const char* argv0) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            break;
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return fs::path(buffer);
        }
        // Cut short: the path is longer than the buffer.
        if (buffer.size() >= 32768) {
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    std::error_code error;
    return fs::absolute(argv0 != nullptr ? fs::path(argv0) : fs::path(), error);
}

}  // namespace corvane
