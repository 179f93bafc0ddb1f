#include "store/saved_profile_files.h"

#include <chrono>
#include <optional>

namespace corvane {

namespace fs = std::filesystem;

namespace {

// The coarsest clock of a file system in use (FAT's two seconds).
constexpr std::chrono::seconds kCoarsestFileTime{2};

}  // namespace

// One query of the system per file: a save asks this of every profile file it skips.
bool SavedProfileFiles::StampOf(const fs::path& file, Stamp& stamp) {
    const std::optional<FileStamp> found = StampFile(file);
    if (!found) {
        return false;
    }
    stamp = *found;
    return true;
}

bool SavedProfileFiles::Holds(const fs::path& file, const TCVProfile& profile) const {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(file.string());
    if (found == entries_.end() || found->second.recent || !(found->second.profile == profile)) {
        return false;
    }
    Stamp stamp;
    return StampOf(file, stamp) && stamp == found->second.stamp;
}

void SavedProfileFiles::Remember(const fs::path& file, const TCVProfile& profile) {
    Stamp stamp;
    const bool stamped = StampOf(file, stamp);
    const std::lock_guard lock(mutex_);
    if (!stamped) {
        entries_.erase(file.string());
        return;
    }
    Entry& entry = entries_[file.string()];
    if (!(entry.profile == profile)) {
        CopyProfile(profile, entry.profile);
    }
    entry.stamp = stamp;
    entry.recent = !(stamp.modified + kCoarsestFileTime <= fs::file_time_type::clock::now());
}

void SavedProfileFiles::Clear() {
    const std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace corvane
