#include "platform/file_reading.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace corvane {

// _wfopen: the narrow fopen would take the path in the ANSI code page. Windows
// refuses to open a folder ("permission denied"); that is told as EISDIR, as Linux
// tells it for a folder it did open.
FileHandle OpenFileForReading(const std::filesystem::path& file) {
    FileHandle handle(_wfopen(file.c_str(), L"rb"));
    if (!handle) {
        const int openError = errno;
        std::error_code ignored;
        errno = std::filesystem::is_directory(file, ignored) ? EISDIR : openError;
    }
    return handle;
}

long long OpenFileSize(std::FILE* file) {
    struct _stat64 info {};
    if (::_fstat64(::_fileno(file), &info) != 0) {
        return -1;
    }
    return info.st_size;
}

}  // namespace corvane
