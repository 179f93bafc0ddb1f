#include "platform/file_reading.h"

#include <sys/stat.h>

#include <cerrno>

namespace corvane {

FileHandle OpenFileForReading(const std::filesystem::path& file) {
    return FileHandle(std::fopen(file.c_str(), "rb"));
}

long long OpenFileSize(std::FILE* file) {
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0) {
        return -1;
    }
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    return info.st_size;
}

}  // namespace corvane
