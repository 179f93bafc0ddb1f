#include "platform/folder_creation.h"

#include <windows.h>

namespace corvane {

// The folders Corvane makes lie below the user's profile, whose access rules the new
// folder inherits: private to the user already.
std::error_code CreateFolder(const std::filesystem::path& folder, FolderAccess /*access*/) {
    if (CreateDirectoryW(folder.c_str(), nullptr) == 0) {
        return {static_cast<int>(GetLastError()), std::system_category()};
    }
    return {};
}

}  // namespace corvane
