#include "pipe_location.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

namespace corvane::pipe {
namespace {

namespace fs = std::filesystem;

std::string SystemError(int error) {
    return std::generic_category().message(error);
}

// Makes folder with mode 0700 unless it is there, and opens it, checking that it is a
// real folder (O_NOFOLLOW does not follow a link put in its place) of this user's that
// no one else may write. The open descriptor, or -1 with the reason in error.
int OpenOwnFolder(const fs::path& folder, std::string& error) {
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        error = "cannot create the folder " + folder.string() + ": " + SystemError(errno);
        return -1;
    }
    const std::string refused = "refusing to use " + folder.string() +
                                ": it is not a folder of this user's that only this user can write";
    const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0) {
        const int failure = errno;
        error = failure == ELOOP || failure == ENOTDIR
                    ? refused
                    : "cannot open the folder " + folder.string() + ": " + SystemError(failure);
        return -1;
    }
    struct stat status {};
    if (::fstat(opened, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
        (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        ::close(opened);
        error = refused;
        return -1;
    }
    return opened;
}

}  // namespace

PipeFolder::~PipeFolder() {
    ::close(lock_);
}

std::unique_ptr<PipeFolder> PreparePipeFolder(const fs::path& deviceFolder,
                                              const EnvironmentLookup& environment,
                                              std::string& error) {
    const fs::path deviceName = deviceFolder.filename();
    if (deviceName.empty() || deviceName == "." || deviceName == "..") {
        error = "cannot tell the device folder's name from " + deviceFolder.string();
        return nullptr;
    }
    const std::optional<fs::path> runtime = PrepareRuntimeFolder(environment, error);
    if (!runtime) {
        return nullptr;
    }
    const fs::path folder = *runtime / deviceName;
    const int opened = OpenOwnFolder(folder, error);
    if (opened < 0) {
        return nullptr;
    }
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        const int failure = errno;
        ::close(opened);
        error = failure == EWOULDBLOCK
                    ? folder.string() +
                          " is in use by another Corvane of this user, run from another "
                          "folder with a device folder of the same name; rename one of the "
                          "two device folders to use both"
                    : "cannot lock the folder " + folder.string() + ": " + SystemError(failure);
        return nullptr;
    }
    return std::make_unique<PipeFolder>(folder, opened);
}

}  // namespace corvane::pipe
