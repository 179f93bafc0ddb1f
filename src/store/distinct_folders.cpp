#include "store/distinct_folders.h"

#include <system_error>

namespace corvane {

namespace fs = std::filesystem;

std::optional<std::size_t> DistinctFolders::Add(const fs::path& folder) {
    // A handful of devices at most, so every earlier folder is simply asked in turn.
    for (std::size_t i = 0; i < folders_.size(); ++i) {
        std::error_code error;
        if (folders_[i] == folder || (fs::equivalent(folders_[i], folder, error) && !error)) {
            return i;
        }
    }
    folders_.push_back(folder);
    return std::nullopt;
}

}  // namespace corvane
