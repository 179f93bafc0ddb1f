#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "store/device_model.h"

namespace corvane {

// Saving the edited configuration: the editing copy of the configuration window goes
// to the profile files and into service.
//
// The save is split so that the runtime, which holds the catalogue behind a mutex that
// driver callbacks also take, decides how the catalogue is replaced: the files are
// written first, without any lock; then a complete deep copy of the editing copy is
// built, still without a lock; only then is it handed to the runtime's replacement step,
// which has nothing left to do under its lock but a swap, e.g.
//
//     [this](TArrayOfCVDevice&& replacement) {
//         std::lock_guard lock(catalogueMutex_);
//         catalogue_.swap(replacement);  // the old catalogue dies after the unlock
//     }

struct SaveOptions {
    // Sync every profile file to the disk before it replaces the old one, so that not
    // even a power failure can leave a profile truncated. Tests and benchmarks turn it
    // off to spare the disk.
    bool flushToDisk = true;
};

struct SaveSummary {
    // The profile files written, in order.
    std::vector<std::filesystem::path> written;
    // Every other "*.xml" file of the profiles folders, set aside: (old name, new name).
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> setAside;
    // Problems that did not stop the save (an old file that could not be set aside),
    // one message each, for the user to see.
    std::vector<std::string> warnings;
};

// Writes every profile of every device of the editing copy to
// <base>/Devices/<FolderName>/profiles/<n>.xml, n counting the device's profiles from 0,
// each file replaced atomically; creates a missing profiles folder. Only when every file
// is written are the other "*.xml" files of those folders renamed with the suffix ".bak"
// (or ".1.bak", ".2.bak", ... when that name is taken; nothing is deleted), so that each
// folder holds exactly the saved profiles. Throws StoreError naming the file and the
// reason at the first failure: files written before it stay written, nothing is set
// aside, no temporary file is left.
SaveSummary WriteEditedProfiles(const std::filesystem::path& base,
                                const TArrayOfCVDevice& editingCopy,
                                const SaveOptions& options = {});

// Receives the new catalogue, a deep copy of the editing copy, and puts it in place.
using CatalogueReplacement = std::function<void(TArrayOfCVDevice&& replacement)>;

// A replacement step for callers without a lock: swaps into `catalogue`.
CatalogueReplacement ReplaceCatalogueIn(TArrayOfCVDevice& catalogue);

// SaveEditedConfiguration: with no device in the editing copy, does nothing and returns
// an empty summary. Otherwise WriteEditedProfiles; then CopyDeviceArray of the editing
// copy into a new array, handed to replaceCatalogue; then schedulePush. When
// WriteEditedProfiles throws, the error propagates and neither replaceCatalogue nor
// schedulePush is called, so the catalogue is untouched. The editing copy is not changed.
SaveSummary SaveEditedConfiguration(const std::filesystem::path& base,
                                    const TArrayOfCVDevice& editingCopy,
                                    const CatalogueReplacement& replaceCatalogue,
                                    const std::function<void()>& schedulePush,
                                    const SaveOptions& options = {});

}  // namespace corvane
