#include "platform/file_stamp.h"

#include <sys/stat.h>

#include <chrono>

namespace corvane {

// One stat instead of std::filesystem's file_size and last_write_time, a stat each; the
// time is converted as last_write_time converts it.
std::optional<FileStamp> StampFile(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    using namespace std::chrono;
    const sys_time<nanoseconds> modified{seconds(info.st_mtim.tv_sec) +
                                         nanoseconds(info.st_mtim.tv_nsec)};
    return FileStamp{
        static_cast<std::uintmax_t>(info.st_size),
        time_point_cast<std::filesystem::file_time_type::duration>(file_clock::from_sys(modified))};
}

}  // namespace corvane
