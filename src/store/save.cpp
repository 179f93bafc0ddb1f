#include "store/save.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/file_reading.h"
#include "platform/file_replacement.h"
#include "store/atomic_file.h"
#include "store/paths.h"
#include "store/profile_file.h"
#include "store/profiles_folders.h"
#include "store/save_record.h"
#include "store/set_aside.h"
#include "store/store_error.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// A profile file to be replaced, and the profile it is written from.
struct ChangedFile {
    fs::path file;
    const TCVProfile* profile = nullptr;
    SaveRecord::Entry entry;  // the file as the save record names it
};

void Step(const SaveOptions& options) {
    if (options.afterStep) {
        options.afterStep();
    }
}

void DiscardTemporaries(const std::vector<ChangedFile>& files, std::size_t from) {
    for (std::size_t i = from; i < files.size(); ++i) {
        std::error_code ignored;
        fs::remove(SaveTemporaryFor(files[i].file), ignored);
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

// The bytes of a file, read whole; throws StoreError with `what` and the system's
// reason when it cannot be read.
std::string ReadWholeFile(const fs::path& file, const std::string& what) {
    const auto fail = [&](int error) {
        throw StoreError(file, what + " (" + std::generic_category().message(error) + ")");
    };
    const FileHandle in = OpenFileForReading(file);
    if (!in) {
        fail(errno);
    }
    const long long size = OpenFileSize(in.get());
    if (size < 0) {
        fail(errno);
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size()) {
        fail(std::ferror(in.get()) != 0 ? errno : EIO);
    }
    return bytes;
}

// For a profile whose file could not be read and which was not edited: true when the
// file is the one it was loaded from, which is then left as it is. Otherwise (the profile
// moved to another position, or comes from the installed folder) `document` becomes
// that file's bytes, to be saved in its stead, byte for byte.
bool KeepsUnreadFile(const TCVProfile& profile, const fs::path& file, std::string& document,
                     SaveSummary& summary) {
    const ProfileLoadFailure& failure = *profile.LoadFailure;
    if (failure.file.lexically_normal() == file.lexically_normal()) {
        summary.keptUnread.push_back(file);
        summary.warnings.push_back(failure.reason +
                                   "; the file is kept as it is, since its profile was not "
                                   "edited");
        return true;
    }
    document = ReadWholeFile(failure.file,
                             "could not be read when it was loaded, and cannot be read now "
                             "to keep it as \"" +
                                 PathText(file) + "\", so nothing is saved");
    summary.keptUnread.push_back(file);
    summary.warnings.push_back(failure.reason + "; its bytes are kept as \"" + PathText(file) +
                               "\", since its profile was not edited");
    return false;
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
                const bool unread = profile.Unread();
                if (unread && KeepsUnreadFile(profile, file, document, summary)) {
                    continue;
                }
                if (unread ? FileHolds(file, document)
                           : HoldsAlready(file, profile, options.savedFiles, document)) {
                    summary.unchanged.push_back(std::move(file));
                    continue;
                }
                WriteTemporaryFile(file, SaveTemporaryFor(file), document, options.flushToDisk);
                // The bytes of an unread file are not the profile's document: nothing to
                // remember of them.
                changed.push_back({std::move(file),
                                   unread ? nullptr : &profile,
                                   {device.FolderName, ProfileFileName(n)}});
                Step(options);
            }
        }
    } catch (...) {
        DiscardTemporaries(changed, 0);
        throw;
    }
    return changed;
}

// Renames every temporary file over its profile file, in order. When the first rename
// fails, the save is undone (record and temporaries removed); when a later one fails,
// the record and the remaining temporaries stay for the next start to finish the save.
void MoveIntoPlace(const fs::path& devices, const std::vector<ChangedFile>& changed,
                   const SaveOptions& options, SaveSummary& summary) {
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const fs::path& file = changed[i].file;
        if (const std::error_code error = RenameOver(SaveTemporaryFor(file), file)) {
            std::error_code removal;
            if (i == 0 && (fs::remove(SaveRecordFile(devices), removal) || !removal)) {
                DiscardTemporaries(changed, 0);
                throw StoreError(file, "cannot be replaced (" + error.message() + ")");
            }
            throw StoreError(file, "cannot be replaced (" + error.message() +
                                       "); the profile files saved before it were replaced, "
                                       "and the rest of the save is done at the next start");
        }
        if (options.savedFiles != nullptr && changed[i].profile != nullptr) {
            options.savedFiles->Remember(file, *changed[i].profile);
        }
        summary.written.push_back(file);
        Step(options);
    }
}

void AddOnce(std::vector<fs::path>& folders, const fs::path& folder) {
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
        folders.push_back(folder);
    }
}

void AddWarningOnce(SaveSummary& summary, std::string warning) {
    if (std::find(summary.warnings.begin(), summary.warnings.end(), warning) ==
        summary.warnings.end()) {
        summary.warnings.push_back(std::move(warning));
    }
}

void SyncFolders(const std::vector<fs::path>& folders, SaveSummary& summary) {
    for (const fs::path& folder : folders) {
        if (const std::error_code error = SyncFolder(folder)) {
            AddWarningOnce(summary, PathText(folder) + ": cannot be synced to the disk (" +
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

// What the save record lists: the changed files, and every other profile file of the
// profiles folders, to be set aside.
SaveRecord RecordOf(const std::vector<ChangedFile>& changed, const TArrayOfCVDevice& editingCopy,
                    const std::vector<ProfilesFolderToSave>& folders, SaveSummary& summary) {
    SaveRecord record;
    for (const ChangedFile& file : changed) {
        record.replaced.push_back(file.entry);
    }
    for (std::size_t d = 0; d < editingCopy.size(); ++d) {
        for (std::string& name :
             OtherProfileFiles(folders[d].path, SavedNames(editingCopy[d]), summary)) {
            record.setAside.push_back({editingCopy[d].FolderName, std::move(name)});
        }
    }
    return record;
}

void WriteRecord(const fs::path& devices, const SaveRecord& record,
                 const std::vector<ChangedFile>& changed, const SaveOptions& options) {
    try {
        WriteSaveRecord(devices, record, options.flushToDisk);
    } catch (...) {
        DiscardTemporaries(changed, 0);
        throw;
    }
    Step(options);
}

void SetAside(const fs::path& devices, const SaveRecord& record, const SaveOptions& options,
              SaveSummary& summary) {
    std::vector<fs::path> touched;
    for (const SaveRecord::Entry& entry : record.setAside) {
        const fs::path folder = ProfilesFolderIn(devices, entry.folder);
        const std::size_t before = summary.setAside.size();
        SetAsideProfile(folder, entry.name, summary);
        if (summary.setAside.size() > before) {
            AddOnce(touched, folder);
        }
        Step(options);
    }
    if (options.flushToDisk) {
        SyncFolders(touched, summary);
    }
}

void RemoveRecord(const fs::path& devices, const SaveOptions& options, SaveSummary& summary) {
    const fs::path record = SaveRecordFile(devices);
    std::error_code error;
    fs::remove(record, error);
    if (error) {
        summary.warnings.push_back(PathText(record) + ": cannot be removed (" + error.message() +
                                   "); the next start removes it");
        return;
    }
    if (options.flushToDisk) {
        SyncFolders({devices}, summary);
    }
    Step(options);
}

// WriteEditedProfiles, but for forgetting the saved files when it fails.
SaveSummary WriteProfiles(const ConfigurationFolders& configuration,
                          const TArrayOfCVDevice& editingCopy, const SaveOptions& options) {
    SaveSummary summary;
    const fs::path& devices = configuration.savedDevices;
    const std::vector<ProfilesFolderToSave> folders = PrepareProfilesFolders(devices, editingCopy);
    const std::vector<ChangedFile> changed =
        WriteTemporaries(devices, editingCopy, options, summary);
    const SaveRecord record = RecordOf(changed, editingCopy, folders, summary);
    if (record.Empty()) {
        return summary;
    }
    // The folders that hold a new name: a temporary, or a folder made for the save. They
    // are synced before the record is written, so that a record on the disk never lists
    // temporaries that a power failure lost, and again after the renames.
    std::vector<fs::path> touched;
    if (options.flushToDisk) {
        for (const ProfilesFolderToSave& folder : folders) {
            for (const fs::path& created : folder.createdFolders) {
                AddOnce(touched, created.parent_path());
            }
        }
        for (const ChangedFile& file : changed) {
            AddOnce(touched, file.file.parent_path());
        }
        SyncFolders(touched, summary);
    }
    WriteRecord(devices, record, changed, options);
    MoveIntoPlace(devices, changed, options, summary);
    if (options.flushToDisk) {
        SyncFolders(touched, summary);
    }

    SetAside(devices, record, options, summary);
    RemoveRecord(devices, options, summary);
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
            if (device.Profiles[n].Unread()) {
                continue;  // its file does not hold its document, and is kept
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
    ForgetSavedLoadFailures(replacement);
    replaceCatalogue(std::move(replacement));
    if (schedulePush) {
        schedulePush();
    }
    return summary;
}

}  // namespace corvane
