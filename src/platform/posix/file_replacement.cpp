#include "platform/file_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace corvane {
namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

}  // namespace

std::optional<NewFileFailure> WriteNewFile(const std::filesystem::path& file,
                                           std::string_view contents, bool flushToDisk) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return NewFileFailure{NewFileStep::create, LastError()};
    }
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            const std::error_code error =
                written < 0 ? LastError() : std::make_error_code(std::errc::io_error);
            ::close(fd);
            return NewFileFailure{NewFileStep::write, error};
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (flushToDisk && ::fsync(fd) != 0) {
        const std::error_code error = LastError();
        ::close(fd);
        return NewFileFailure{NewFileStep::flush, error};
    }
    if (::close(fd) != 0) {
        return NewFileFailure{NewFileStep::write, LastError()};
    }
    return std::nullopt;
}

std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return LastError();
    }
    return {};
}

std::error_code SyncFolderEntries(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return LastError();
    }
    std::error_code error;
    // EINVAL: the file system keeps no folder data of its own to sync.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        error = LastError();
    }
    ::close(fd);
    return error;
}

}  // namespace corvane
