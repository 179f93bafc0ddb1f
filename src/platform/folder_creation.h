#pragma once

#include <filesystem>
#include <system_error>

namespace corvane {

// Who may use a folder that CreateFolder makes.
enum class FolderAccess {
    shared,         // as the process's defaults allow (mode 0777 less the umask)
    privateToUser,  // the user alone (mode 0700); on Windows, as its parent allows
};

// Creates one folder whose parent exists. An error when it cannot be created, also
// when something of that name is there already.
std::error_code CreateFolder(const std::filesystem::path& folder, FolderAccess access);

}  // namespace corvane
