#include "store/profiles_folders.h"

#include <string>
#include <system_error>

#include "platform/folder_creation.h"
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

// Creates the folder, whose parent exists; an existing folder is fine.
void CreateOneFolder(const fs::path& folder, FolderAccess access, std::vector<fs::path>& created) {
    const std::error_code failure = CreateFolder(folder, access);
    if (!failure) {
        created.push_back(folder);
        return;
    }
    // A folder that is there already (made meanwhile, say) is as good as a new one.
    std::error_code ignored;
    if (fs::is_directory(folder, ignored)) {
        return;
    }
    throw StoreError(folder, "the folder cannot be created (" + failure.message() + ")");
}

// Creates what is missing of <devices>/<device folder>/profiles.
void CreateProfilesFolder(const fs::path& devices, const fs::path& profiles,
                          std::vector<fs::path>& created) {
    std::vector<fs::path> missingAbove;  // the Devices folder and its parents, innermost first
    std::error_code ignored;
    for (fs::path folder = devices;
         !folder.empty() && !fs::exists(fs::symlink_status(folder, ignored));
         folder = folder.parent_path()) {
        missingAbove.push_back(folder);
        if (folder == folder.parent_path()) {
            break;
        }
    }
    for (auto folder = missingAbove.rbegin(); folder != missingAbove.rend(); ++folder) {
        CreateOneFolder(*folder, FolderAccess::privateToUser, created);
    }
    CreateOneFolder(profiles.parent_path(), FolderAccess::shared, created);
    CreateOneFolder(profiles, FolderAccess::shared, created);
}

}  // namespace

std::vector<ProfilesFolderToSave> PrepareProfilesFolders(const fs::path& devices,
                                                         const TArrayOfCVDevice& editingCopy) {
    std::vector<ProfilesFolderToSave> folders;
    folders.reserve(editingCopy.size());
    DistinctFolders deviceFolders;
    for (const TCVDevice& device : editingCopy) {
        const fs::path deviceFolder = DeviceFolderIn(devices, device.FolderName);
        if (const auto first = deviceFolders.Add(deviceFolder)) {
            throw StoreError(deviceFolder,
                             "is the same folder as \"" + editingCopy[*first].FolderName +
                                 "\", whose profiles would be overwritten, so nothing is saved");
        }
        const fs::path profiles = ProfilesFolderIn(devices, device.FolderName);
        folders.push_back({profiles, CheckProfilesEntry(profiles), {}});
    }
    for (ProfilesFolderToSave& folder : folders) {
        if (folder.created) {
            CreateProfilesFolder(devices, folder.path, folder.createdFolders);
        }
    }
    return folders;
}

}  // namespace corvane
