#include "platform/file_reading.h"

#include <sys/stat.h>

#include <cerrno>

namespace corvane {

// _wfopen: the narrow fopen would take the path in the ANSI code page.
FileHandle OpenFileForReading(const std::filesystem::path& file) {
    return FileHandle(_wfopen(file.c_str(), L"rb"));
}

long long OpenFileSize(std::FILE* file) {
    struct _stat64 info {};
    if (::_fstat64(::_fileno(file), &info) != 0) {
        return -1;
    }
    return info.st_size;
}

}  // namespace corvane
