#include "pipe_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace corvane::pipe {
namespace {

namespace fs = std::filesystem;

// The folder under the runtime folder that holds one folder per device.
constexpr const char* kRuntimeSubfolder = "corvane";

std::string SystemError() {
    return std::generic_category().message(errno);
}

// Makes folder with mode 0700 unless it is there, and checks that it is a real
// folder owned by this user: lstat does not follow a link put in its place.
bool PrepareOwnFolder(const fs::path& folder, std::string& error) {
    if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        error = "cannot create the folder " + folder.string() + ": " + SystemError();
        return false;
    }
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0) {
        error = "cannot inspect the folder " + folder.string() + ": " + SystemError();
        return false;
    }
    if (!S_ISDIR(status.st_mode) || status.st_uid != geteuid()) {
        error = "refusing to use " + folder.string() + ": it is not a folder owned by this user";
        return false;
    }
    return true;
}

}  // namespace

std::optional<fs::path> PreparePipeFolder(const fs::path& deviceFolder, const char* runtimeFolder,
                                          std::string& error) {
    // A relative runtime folder is no runtime folder: it would depend on the folder
    // Corvane happens to run in.
    if (runtimeFolder == nullptr || fs::path(runtimeFolder).is_relative()) {
        return deviceFolder;
    }
    const fs::path deviceName = deviceFolder.filename();
    if (deviceName.empty() || deviceName == "." || deviceName == "..") {
        error = "cannot tell the device folder's name from " + deviceFolder.string();
        return std::nullopt;
    }
    const fs::path corvaneFolder = fs::path(runtimeFolder) / kRuntimeSubfolder;
    const fs::path deviceRuntimeFolder = corvaneFolder / deviceName;
    if (!PrepareOwnFolder(corvaneFolder, error) || !PrepareOwnFolder(deviceRuntimeFolder, error)) {
        return std::nullopt;
    }
    return deviceRuntimeFolder;
}

}  // namespace corvane::pipe
