// Access to files on Windows is granted by access control lists, not by an owner and
// mode bits; reading them to tell who else may write a library is not done, so every
// path is accepted.
#include "platform/trusted_path.h"

namespace corvane {

std::string CheckTrustedPath(const std::filesystem::path& /*entry*/,
                             const std::filesystem::path& /*baseFolder*/) {
    return {};
}

std::string CheckTrustedLibrary(const std::filesystem::path& /*library*/,
                                const std::vector<std::filesystem::path>& /*baseFolders*/) {
    return {};
}

std::string CheckTrustedFolder(const std::filesystem::path& /*folder*/) {
    return {};
}

}  // namespace corvane
