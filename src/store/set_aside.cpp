#include "store/set_aside.h"

#include <string_view>
#include <system_error>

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

void RemoveNumberedBackups(const fs::path& folder, const std::string& name, SaveSummary& summary) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        if (!IsNumberedBackupOf(PathText(entry->path().filename()), name)) {
            continue;
        }
        const fs::path& copy = entry->path();
        std::error_code failure;
        if (fs::is_directory(fs::symlink_status(copy, failure))) {
            continue;  // not a copy that this program made
        }
        if (!fs::remove(copy, failure) && failure) {
            summary.warnings.push_back(PathText(copy) + ": this old copy cannot be removed (" +
                                       failure.message() + ")");
        }
    }
}

}  // namespace

std::vector<std::string> OtherProfileFiles(const fs::path& folder,
                                           const std::set<std::string>& keep,
                                           SaveSummary& summary) {
    std::error_code error;
    std::vector<std::string> names = ListProfileFiles(folder, error);
    if (error) {
        summary.warnings.push_back(PathText(folder) + ": cannot be listed (" + error.message() +
                                   "), so no old profile file in it was set aside");
        return {};
    }
    std::erase_if(names, [&keep](const std::string& name) { return keep.contains(name); });
    return names;
}

fs::path SetAsideFileFor(const fs::path& file) {
    fs::path backup = file;
    backup += kBackupSuffix;
    return backup;
}

void SetAsideProfile(const fs::path& folder, const std::string& name, SaveSummary& summary) {
    const fs::path file = folder / TextPath(name);
    const fs::path backup = SetAsideFileFor(file);
    std::error_code error;
    fs::rename(file, backup, error);
    if (error) {
        summary.warnings.push_back(PathText(file) + ": cannot be renamed to \"" +
                                   PathText(backup.filename()) + "\" (" + error.message() +
                                   "), so it will be loaded again at the next start");
        return;
    }
    summary.setAside.emplace_back(file, backup);
    RemoveNumberedBackups(folder, name, summary);
}

}  // namespace corvane
