#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "platform/file_identity.h"

namespace corvane {

// Collects folders and recognises one reached again under another name, through a
// symbolic link for example: two paths are the same folder when they are spelt the same
// or lead to the same folder on the disk (same device and inode, links followed).
class DistinctFolders {
  public:
    // Adds the folder and returns nothing, or, when a folder added before is the same
    // folder, adds nothing and returns the position of that earlier one. A folder that
    // does not exist is the same only as one spelt the same. Each call asks the disk
    // once, however many folders were added before.
    std::optional<std::size_t> Add(const std::filesystem::path& folder);

  private:
    struct PathHash {
        std::size_t operator()(const std::filesystem::path& path) const noexcept {
            return std::filesystem::hash_value(path);
        }
    };

    std::size_t count_ = 0;
    std::unordered_map<std::filesystem::path, std::size_t, PathHash> bySpelling_;
    std::unordered_map<FileIdentity, std::size_t, FileIdentityHash> byIdentity_;
};

}  // namespace corvane
