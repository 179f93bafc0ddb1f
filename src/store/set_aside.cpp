#include "store/set_aside.h"

#include <string_view>
#include <system_error>
#include <vector>

#include "store/discovery.h"
#include "store/paths.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBackupSuffix = ".bak";

// True for "<name>.<digits>.bak", a numbered copy of name.
bool IsNumberedBackupOf(std::string_view candidate, std::string_view name) {
    if (!candidate.starts_with(name) || !candidate.ends_with(kBackupSuffix)) {
        return false;
    }
    candidate.remove_prefix(name.size());
    candidate.remove_suffix(kBackupSuffix.size());
    if (candidate.size() < 2 || candidate.front() != '.') {
        return false;
    }
    candidate.remove_prefix(1);
    return candidate.find_first_not_of("0123456789") == std::string_view::npos;
}

// The names of every entry of the folder; empty when it cannot be listed.
std::vector<std::string> EntryNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        names.push_back(PathText(entry->path().filename()));
    }
    return names;
}

void RemoveNumberedBackups(const fs::path& folder, const std::string& name,
                           const std::vector<std::string>& entries, SaveSummary& summary) {
    for (const std::string& entry : entries) {
        if (!IsNumberedBackupOf(entry, name)) {
            continue;
        }
        const fs::path copy = folder / TextPath(entry);
        std::error_code error;
        if (fs::is_directory(fs::symlink_status(copy, error))) {
            continue;  // not a copy that this program made
        }
        if (!fs::remove(copy, error) && error) {
            summary.warnings.push_back(PathText(copy) + ": this old copy cannot be removed (" +
                                       error.message() + ")");
        }
    }
}

}  // namespace

void SetAsideOtherProfiles(const fs::path& folder, const std::set<std::string>& keep,
                           SaveSummary& summary) {
    std::error_code error;
    const std::vector<std::string> names = ListProfileFiles(folder, error);
    if (error) {
        summary.warnings.push_back(PathText(folder) + ": cannot be listed (" + error.message() +
                                   "), so no old profile file in it was set aside");
        return;
    }
    std::vector<std::string> entries;
    for (const std::string& name : names) {
        if (keep.contains(name)) {
            continue;
        }
        const fs::path file = folder / TextPath(name);
        fs::path backup = file;
        backup += kBackupSuffix;
        fs::rename(file, backup, error);
        if (error) {
            summary.warnings.push_back(PathText(file) + ": cannot be renamed to \"" +
                                       PathText(backup.filename()) + "\" (" + error.message() +
                                       "), so it will be loaded again at the next start");
            continue;
        }
        summary.setAside.emplace_back(file, backup);
        if (entries.empty()) {
            entries = EntryNames(folder);
        }
        RemoveNumberedBackups(folder, name, entries, summary);
    }
}

}  // namespace corvane
