#include "store/save.h"

#include <algorithm>
#include <set>
#include <string>
#include <system_error>

#include "store/atomic_file.h"
#include "store/paths.h"
#include "store/profile_file.h"
#include "store/profiles_folders.h"
#include "store/set_aside.h"
#include "store/store_error.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// A profile file to be replaced, and the profile it is written from.
struct ChangedFile {
    fs::path file;
    const TCVProfile* profile = nullptr;
};

void DiscardTemporaries(const std::vector<ChangedFile>& files, std::size_t from) {
    for (std::size_t i = from; i < files.size(); ++i) {
        DiscardTemporaryFile(files[i].file);
    }
}

// Whether the file holds the profile's bytes already: as remembered, or else by building
// its document (left in `document`) and comparing; what the comparison finds is
// remembered.
bool HoldsAlready(const fs::path& file, const TCVProfile& profile, SavedProfileFiles* savedFiles,
                  std::string& document) {
    if (savedFiles != nullptr && savedFiles->Holds(file, profile)) {
        return true;
    }
    WriteProfileDocument(profile, document);
    if (!FileHolds(file, document)) {
        return false;
    }
    if (savedFiles != nullptr) {
        savedFiles->Remember(file, profile);
    }
    return true;
}

// Writes the temporary file of every profile whose bytes changed and returns those
// profile files in order. Any failure removes every temporary file written so far.
std::vector<ChangedFile> WriteTemporaries(const fs::path& devices,
                                          const TArrayOfCVDevice& editingCopy,
                                          const SaveOptions& options, SaveSummary& summary) {
    std::vector<ChangedFile> changed;
    std::string document;  // one buffer for every profile
    try {
        for (const TCVDevice& device : editingCopy) {
            for (std::size_t n = 0; n < device.Profiles.size(); ++n) {
                const TCVProfile& profile = device.Profiles[n];
                fs::path file = ProfileFilePathIn(devices, device.FolderName, n);
                if (HoldsAlready(file, profile, options.savedFiles, document)) {
                    summary.unchanged.push_back(std::move(file));
                    continue;
                }
                WriteTemporaryFile(file, document, options.flushToDisk);
                changed.push_back({std::move(file), &profile});
            }
        }
    } catch (...) {
        DiscardTemporaries(changed, 0);
        throw;
    }
    return changed;
}

// Renames every temporary file over its profile file, in order.
void MoveIntoPlace(const std::vector<ChangedFile>& changed, SavedProfileFiles* savedFiles,
                   SaveSummary& summary) {
    for (std::size_t i = 0; i < changed.size(); ++i) {
        try {
            MoveTemporaryIntoPlace(changed[i].file);
        } catch (const StoreError& e) {
            DiscardTemporaries(changed, i + 1);
            if (i == 0) {
                throw;
            }
            throw StoreError(e.File(),
                             e.Reason() + "; the profile files saved before it were replaced");
        }
        if (savedFiles != nullptr) {
            savedFiles->Remember(changed[i].file, *changed[i].profile);
        }
        summary.written.push_back(changed[i].file);
    }
}

void AddOnce(std::vector<fs::path>& folders, const fs::path& folder) {
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
        folders.push_back(folder);
    }
}

void SyncFolders(const std::vector<fs::path>& folders, SaveSummary& summary) {
    for (const fs::path& folder : folders) {
        if (const std::error_code error = SyncFolder(folder)) {
            summary.warnings.push_back(PathText(folder) + ": cannot be synced to the disk (" +
                                       error.message() +
                                       "), so a power failure may undo what was saved there");
        }
    }
}

std::set<std::string> SavedNames(const TCVDevice& device) {
    std::set<std::string> names;
    for (std::size_t n = 0; n < device.Profiles.size(); ++n) {
        names.insert(ProfileFileName(n));
    }
    return names;
}

// WriteEditedProfiles, but for forgetting the saved files when it fails.
SaveSummary WriteProfiles(const ConfigurationFolders& configuration,
                          const TArrayOfCVDevice& editingCopy, const SaveOptions& options) {
    SaveSummary summary;
    const fs::path& devices = configuration.savedDevices;
    const std::vector<ProfilesFolderToSave> folders = PrepareProfilesFolders(devices, editingCopy);
    const std::vector<ChangedFile> changed =
        WriteTemporaries(devices, editingCopy, options, summary);
    MoveIntoPlace(changed, options.savedFiles, summary);

    if (options.flushToDisk) {
        std::vector<fs::path> touched;
        for (const ProfilesFolderToSave& folder : folders) {
            for (const fs::path& created : folder.createdFolders) {
                AddOnce(touched, created.parent_path());  // holds the new folder's name
            }
        }
        for (const fs::path& file : summary.written) {
            AddOnce(touched, file.parent_path());
        }
        SyncFolders(touched, summary);
    }

    for (std::size_t d = 0; d < editingCopy.size(); ++d) {
        const std::size_t before = summary.setAside.size();
        SetAsideOtherProfiles(folders[d].path, SavedNames(editingCopy[d]), summary);
        if (options.flushToDisk && summary.setAside.size() > before) {
            SyncFolders({folders[d].path}, summary);
        }
    }
    return summary;
}

}  // namespace

SaveSummary WriteEditedProfiles(const ConfigurationFolders& configuration,
                                const TArrayOfCVDevice& editingCopy, const SaveOptions& options) {
    try {
        return WriteProfiles(configuration, editingCopy, options);
    } catch (...) {
        if (options.savedFiles != nullptr) {
            options.savedFiles->Clear();  // some files may be new, some old
        }
        throw;
    }
}

void RememberProfileFiles(const ConfigurationFolders& configuration,
                          const TArrayOfCVDevice& devices, SavedProfileFiles& savedFiles,
                          const std::stop_token& stop) {
    std::string document;
    for (const TCVDevice& device : devices) {
        for (std::size_t n = 0; n < device.Profiles.size(); ++n) {
            if (stop.stop_requested()) {
                return;
            }
            HoldsAlready(ProfileFilePathIn(configuration.savedDevices, device.FolderName, n),
                         device.Profiles[n], &savedFiles, document);
        }
    }
}

CatalogueReplacement ReplaceCatalogueIn(TArrayOfCVDevice& catalogue) {
    return [&catalogue](TArrayOfCVDevice&& replacement) { catalogue.swap(replacement); };
}

SaveSummary SaveEditedConfiguration(const ConfigurationFolders& folders,
                                    const TArrayOfCVDevice& editingCopy,
                                    const CatalogueReplacement& replaceCatalogue,
                                    const std::function<void()>& schedulePush,
                                    const SaveOptions& options) {
    if (editingCopy.empty()) {
        return {};
    }
    SaveSummary summary = WriteEditedProfiles(folders, editingCopy, options);
    TArrayOfCVDevice replacement;
    CopyDeviceArray(editingCopy, replacement);
    replaceCatalogue(std::move(replacement));
    if (schedulePush) {
        schedulePush();
    }
    return summary;
}

}  // namespace corvane
