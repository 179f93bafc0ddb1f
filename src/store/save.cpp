#include "store/save.h"

#include <set>
#include <string>
#include <system_error>

#include "store/discovery.h"
#include "store/paths.h"
#include "store/profile_file.h"
#include "store/store_error.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Creates the profiles folder when it is missing (a device without profile files has
// none).
void EnsureFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directory(folder, error);  // no error when the folder is there already
    if (!error) {
        return;
    }
    std::error_code ignored;
    if (fs::exists(folder, ignored)) {
        throw StoreError(folder, "is not a folder, so no profile can be saved in it");
    }
    throw StoreError(folder, "the profiles folder cannot be created (" + error.message() + ")");
}

// "<name>.bak", or "<name>.<k>.bak" with the first k from 1 whose name is free.
fs::path FreeBackupName(const fs::path& file) {
    fs::path candidate = file;
    candidate += ".bak";
    for (unsigned k = 1;; ++k) {
        std::error_code error;
        if (!fs::exists(fs::symlink_status(candidate, error))) {
            return candidate;
        }
        candidate = file;
        candidate += ".";
        candidate += std::to_string(k);
        candidate += ".bak";
    }
}

void SetAsideOtherProfiles(const fs::path& base, const TCVDevice& device, SaveSummary& summary) {
    const fs::path folder = ProfilesFolder(base, device.FolderName);
    std::error_code error;
    const std::vector<std::string> names = ListProfileFiles(folder, error);
    if (error) {
        throw StoreError(folder, "cannot be listed (" + error.message() + ")");
    }
    std::set<std::string> saved;
    for (std::size_t n = 0; n < device.Profiles.size(); ++n) {
        saved.insert(std::to_string(n) + std::string(kProfileFileExtension));
    }
    for (const std::string& name : names) {
        if (saved.contains(name)) {
            continue;
        }
        const fs::path file = folder / TextPath(name);
        const fs::path backup = FreeBackupName(file);
        fs::rename(file, backup, error);
        if (error) {
            throw StoreError(file, "cannot be renamed to \"" + PathText(backup.filename()) +
                                       "\" (" + error.message() + ")");
        }
        summary.setAside.emplace_back(file, backup);
    }
}

}  // namespace

SaveSummary WriteEditedProfiles(const fs::path& base, const TArrayOfCVDevice& editingCopy,
                                const SaveOptions& options) {
    SaveSummary summary;
    for (const TCVDevice& device : editingCopy) {
        EnsureFolder(ProfilesFolder(base, device.FolderName));
        for (std::size_t n = 0; n < device.Profiles.size(); ++n) {
            const fs::path file = ProfileFilePath(base, device.FolderName, n);
            WriteProfileFile(file, device.Profiles[n], options.flushToDisk);
            summary.written.push_back(file);
        }
    }
    for (const TCVDevice& device : editingCopy) {
        SetAsideOtherProfiles(base, device, summary);
    }
    return summary;
}

CatalogueReplacement ReplaceCatalogueIn(TArrayOfCVDevice& catalogue) {
    return [&catalogue](TArrayOfCVDevice&& replacement) { catalogue.swap(replacement); };
}

SaveSummary SaveEditedConfiguration(const fs::path& base, const TArrayOfCVDevice& editingCopy,
                                    const CatalogueReplacement& replaceCatalogue,
                                    const std::function<void()>& schedulePush,
                                    const SaveOptions& options) {
    if (editingCopy.empty()) {
        return {};
    }
    SaveSummary summary = WriteEditedProfiles(base, editingCopy, options);
    TArrayOfCVDevice replacement;
    CopyDeviceArray(editingCopy, replacement);
    replaceCatalogue(std::move(replacement));
    if (schedulePush) {
        schedulePush();
    }
    return summary;
}

}  // namespace corvane
