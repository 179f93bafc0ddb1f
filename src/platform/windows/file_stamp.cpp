#include "platform/file_stamp.h"

#include <system_error>

namespace corvane {

std::optional<FileStamp> StampFile(const std::filesystem::path& file) {
    // file_size fails for anything but a regular file.
    std::error_code error;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(file, error);
    if (error) {
        return std::nullopt;
    }
    stamp.modified = std::filesystem::last_write_time(file, error);
    if (error) {
        return std::nullopt;
    }
    return stamp;
}

}  // namespace corvane
