#include "store/profiles_folders.h"

#include <string>
#include <system_error>

#include "store/distinct_folders.h"
#include "store/paths.h"
#include "store/store_error.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Throws unless the device's profiles folder is missing or a plain folder; true when it
// is missing.
bool CheckProfilesEntry(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (status.type() == fs::file_type::not_found) {
        return true;
    }
    if (error) {
        throw StoreError(
            folder, "cannot be examined (" + error.message() + "), so no profile is saved in it");
    }
    if (fs::is_symlink(status)) {
        throw StoreError(folder,
                         "is a symbolic link, not a folder of the device, so no profile is "
                         "saved in it");
    }
    if (!fs::is_directory(status)) {
        throw StoreError(folder, "is not a folder, so no profile can be saved in it");
    }
    return false;
}

void CreateFolder(const fs::path& folder) {
    std::error_code error;
    if (!fs::create_directory(folder, error) && error) {
        throw StoreError(folder, "the profiles folder cannot be created (" + error.message() + ")");
    }
}

}  // namespace

std::vector<ProfilesFolderToSave> PrepareProfilesFolders(const fs::path& base,
                                                         const TArrayOfCVDevice& editingCopy) {
    std::vector<ProfilesFolderToSave> folders;
    folders.reserve(editingCopy.size());
    DistinctFolders deviceFolders;
    for (const TCVDevice& device : editingCopy) {
        const fs::path deviceFolder = DeviceFolder(base, device.FolderName);
        if (const auto first = deviceFolders.Add(deviceFolder)) {
            throw StoreError(deviceFolder,
                             "is the same folder as \"" + editingCopy[*first].FolderName +
                                 "\", whose profiles would be overwritten, so nothing is saved");
        }
        const fs::path profiles = ProfilesFolder(base, device.FolderName);
        folders.push_back({profiles, CheckProfilesEntry(profiles)});
    }
    for (const ProfilesFolderToSave& folder : folders) {
        if (folder.created) {
            CreateFolder(folder.path);
        }
    }
    return folders;
}

}  // namespace corvane
