#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace corvane {

// What tells one file or folder on the disk from every other, whatever name leads to
// it: the device and inode on POSIX, the volume serial number and file index on
// Windows. Two names of one folder (a link to it, "a/../a", a trailing separator) give
// the same identity.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct FileIdentityHash {
    std::size_t operator()(const FileIdentity& identity) const noexcept {
        return std::hash<std::uint64_t>{}(identity.volume * 0x9e3779b97f4a7c15ULL ^ identity.index);
    }
};

// The identity of what the path leads to, links followed; nothing when it cannot be
// reached (it does not exist, or a folder on the way may not be searched).
std::optional<FileIdentity> IdentifyFile(const std::filesystem::path& path);

}  // namespace corvane
