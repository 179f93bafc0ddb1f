#pragma once

#include <filesystem>
#include <vector>

#include "store/device_model.h"

namespace corvane {

// The profiles folder that a save writes one device's profiles into.
struct ProfilesFolderToSave {
    std::filesystem::path path;  // <devices>/<FolderName>/profiles
    bool created = false;        // made by PrepareProfilesFolders
    // The folders PrepareProfilesFolders made for it, the outermost first; each one's
    // parent holds a new name.
    std::vector<std::filesystem::path> createdFolders;
};

// Where the profiles of every device of the editing copy go in the Devices folder
// `devices`, one entry per device in order, checked before anything is written and then
// made ready:
// - no two devices may name the same device folder, by the same name or through a
//   link, since the second would overwrite what the first wrote;
// - each profiles folder must be a folder of its own, not a symbolic link (a save sets
//   the other files of the folder aside, which must never reach into another folder)
//   and not a file.
// Only when every device passes are the missing folders created: the Devices folder and
// the folders above it, private to the user (mode 0700), as the user's configuration
// folder is on the first save; then the device folder and its profiles folder. Throws
// StoreError naming the offending entry and the reason.
std::vector<ProfilesFolderToSave> PrepareProfilesFolders(const std::filesystem::path& devices,
                                                         const TArrayOfCVDevice& editingCopy);

}  // namespace corvane
