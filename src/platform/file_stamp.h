#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace corvane {

// A regular file's size and modification time, as std::filesystem tells them.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the regular file the path leads to (links followed), from one query of
// the system where it has one; nothing when it cannot be looked at or is not a regular
// file.
std::optional<FileStamp> StampFile(const std::filesystem::path& file);

}  // namespace corvane
