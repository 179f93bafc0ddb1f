#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace corvane {

// Collects folders and recognises one reached again under another name, through a
// symbolic link for example: two paths are the same folder when they are spelt the same
// or lead to the same folder on the disk (same device and inode, links followed).
class DistinctFolders {
  public:
    // Adds the folder and returns nothing, or, when a folder added before is the same
    // folder, adds nothing and returns the position of that earlier one. A folder that
    // does not exist is the same only as one spelt the same.
    std::optional<std::size_t> Add(const std::filesystem::path& folder);

  private:
    std::vector<std::filesystem::path> folders_;
};

}  // namespace corvane
