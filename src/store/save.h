#pragma once

#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "platform/configuration_folders.h"
#include "store/device_model.h"
#include "store/saved_profile_files.h"

namespace corvane {

// Saving the edited configuration: the editing copy of the configuration window goes
// to the profile files and into service.
//
// The save is split so that the runtime, which holds the catalogue behind a mutex that
// driver callbacks also take, decides how the catalogue is replaced: the files are
// written first, without any lock; then a copy of the editing copy is built, still
// without a lock (it shares the button tables, so it costs a reference per profile);
// only then is it handed to the runtime's replacement step, which has nothing left to
// do under its lock but a swap, e.g.
//
//     [this](TArrayOfCVDevice&& replacement) {
//         std::lock_guard lock(catalogueMutex_);
//         catalogue_.swap(replacement);  // the old catalogue dies after the unlock
//     }

struct SaveOptions {
    // Sync every profile file to the disk before it replaces the old one, and the
    // profiles folders after the renames, so that not even a power failure can leave a
    // profile truncated or lose a saved one. Tests and benchmarks turn it off to spare
    // the disk.
    bool flushToDisk = true;
    // What earlier saves wrote, when given: profiles equal to what their file was last
    // saved from, in a file untouched since, are known to be unchanged without building
    // their document. Updated by the save.
    SavedProfileFiles* savedFiles = nullptr;
    // Called after each step that changes the disk (a temporary written, the save record
    // written, a file renamed into place, a file set aside, the record removed), so that
    // tests can cut a save short after any of them.
    std::function<void()> afterStep = nullptr;
};

struct SaveSummary {
    // The profile files written, in order: those whose bytes changed.
    std::vector<std::filesystem::path> written;
    // The profile files that held exactly the bytes to be written already and were left
    // alone (not written, not synced, not renamed), in order.
    std::vector<std::filesystem::path> unchanged;
    // The profile files that could not be read when they were loaded and whose profiles
    // were not edited, in order: kept byte for byte, where they were or copied to their
    // profile's place, never written from the little that was read. Each has a warning
    // too, naming the file and why it could not be read.
    std::vector<std::filesystem::path> keptUnread;
    // Every other "*.xml" file of the profiles folders, set aside: (old name, new name).
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> setAside;
    // Problems that did not stop the save (an old file that could not be set aside, a
    // folder that could not be synced), one message each naming the file and the
    // reason, for the user to see.
    std::vector<std::string> warnings;
};

// Writes every profile of every device of the editing copy to
// <saved Devices>/<FolderName>/profiles/<n>.xml, n counting the device's profiles from 0,
// in the Devices folder that saving writes to (ConfigurationFolders::savedDevices: beside
// the program for a portable copy, the user's for an installed one, where the folders
// are made on the first save; the installed folders are never written), so that the
// next start finds either every old file or every new one, whatever stops the save:
//
// 1. Checks, before anything is written, that no two devices name the same device
//    folder (also through a link) and that every profiles folder is a plain folder or
//    missing (a symbolic link or a file there is refused); then creates the missing
//    folders (see PrepareProfilesFolders).
// 2. Writes every profile whose file does not already hold exactly its bytes to
//    SaveTemporaryFor(<n>.xml) beside it, synced to the disk with flushToDisk. A file
//    that holds the bytes already is left alone. A profile whose file could not be read
//    when it was loaded (TCVProfile::Unread) is not written: its file stays as it is, or,
//    when the profile now has another position or came from the installed folder, that
//    file's bytes are saved in its stead (see SaveSummary::keptUnread).
// 3. Writes the save record (see SaveRecord) listing those renames and every other
//    "*.xml" file of the profiles folders, which is to be set aside so that each folder
//    holds exactly the saved profiles. From here on, a save cut short is finished at the
//    next start (FinishInterruptedSave).
// 4. Renames the temporaries over the profile files, one after another; with
//    flushToDisk, syncs the folders in which something was renamed or created.
// 5. Sets aside the other files: "<name>" becomes "<name>.bak", replacing an older backup
//    of that name (older numbered "<name>.<k>.bak" copies are removed). A file that
//    cannot be set aside is a warning in the summary, not an error.
// 6. Removes the record (a failure there is a warning: the next start finds nothing
//    left to do).
// Nothing of this is done when no file changes and none is to be set aside.
//
// Throws StoreError naming the file and the reason when step 1, 2 or 3 fails: no old
// file is changed and no temporary file is left (folders created in step 1 stay, empty).
// A rename that fails in step 4 (rarely: source and target are in the same folder) also
// throws; when files were renamed before it, the record and the remaining temporaries
// stay, so that the next start completes the save.
SaveSummary WriteEditedProfiles(const ConfigurationFolders& folders,
                                const TArrayOfCVDevice& editingCopy,
                                const SaveOptions& options = {});

// Notes in savedFiles each profile file of the devices (where saving writes them) that
// holds exactly the bytes its profile is saved as, so that the next save of those
// profiles, unchanged, need not build and compare their documents. Only reads; a file
// that cannot be read is not noted. Returns early once a stop is requested. Must not
// run at the same time as a save with the same savedFiles: what it notes could be
// older than what the save wrote.
void RememberProfileFiles(const ConfigurationFolders& folders, const TArrayOfCVDevice& devices,
                          SavedProfileFiles& savedFiles, const std::stop_token& stop = {});

// Receives the new catalogue, a copy of the editing copy, and puts it in place.
using CatalogueReplacement = std::function<void(TArrayOfCVDevice&& replacement)>;

// A replacement step for callers without a lock: swaps into `catalogue`.
CatalogueReplacement ReplaceCatalogueIn(TArrayOfCVDevice& catalogue);

// SaveEditedConfiguration: with no device in the editing copy, does nothing and returns
// an empty summary. Otherwise WriteEditedProfiles; then CopyDeviceArray of the editing
// copy into a new array, without the load failures of the profiles that were saved
// (ForgetSavedLoadFailures), handed to replaceCatalogue; then schedulePush; the summary is
// returned, with warnings when setting old files aside or syncing a folder failed (the
// catalogue is replaced all the same, since every profile is in place). When
// WriteEditedProfiles throws, the error propagates and neither replaceCatalogue nor
// schedulePush is called, so the catalogue is untouched. The editing copy is not changed.
SaveSummary SaveEditedConfiguration(const ConfigurationFolders& folders,
                                    const TArrayOfCVDevice& editingCopy,
                                    const CatalogueReplacement& replaceCatalogue,
                                    const std::function<void()>& schedulePush,
                                    const SaveOptions& options = {});

}  // namespace corvane
