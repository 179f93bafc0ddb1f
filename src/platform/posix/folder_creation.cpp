#include "platform/folder_creation.h"

#include <sys/stat.h>

#include <cerrno>

namespace corvane {

std::error_code CreateFolder(const std::filesystem::path& folder, FolderAccess access) {
    const mode_t mode = access == FolderAccess::privateToUser ? S_IRWXU : 0777;
    if (::mkdir(folder.c_str(), mode) != 0) {
        return {errno, std::generic_category()};
    }
    return {};
}

}  // namespace corvane
