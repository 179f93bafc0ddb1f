#include "store/distinct_folders.h"

namespace corvane {

namespace fs = std::filesystem;

std::optional<std::size_t> DistinctFolders::Add(const fs::path& folder) {
    if (const auto spelt = bySpelling_.find(folder); spelt != bySpelling_.end()) {
        return spelt->second;
    }
    const std::optional<FileIdentity> identity = IdentifyFile(folder);
    if (identity) {
        if (const auto same = byIdentity_.find(*identity); same != byIdentity_.end()) {
            return same->second;
        }
        byIdentity_.emplace(*identity, count_);
    }
    bySpelling_.emplace(folder, count_);
    ++count_;
    return std::nullopt;
}

}  // namespace corvane
