#include "platform/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/path_text.h"
#include "platform/trusted_path.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The variable's value as a path when it is an absolute one, else empty.
fs::path AbsoluteVariable(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return fs::path(value);
}

fs::path HomeFolder(const EnvironmentLookup& environment) {
    if (fs::path home = AbsoluteVariable(environment, "HOME"); !home.empty()) {
        return home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') {
        return {};
    }
    return fs::path(found->pw_dir);
}

// The variable's folder when it is absolute and `trust` accepts it; else empty, with a
// message when it was refused.
fs::path TrustedVariable(const EnvironmentLookup& environment, const char* name,
                         const FolderTrustCheck& trust, Log& log) {
    fs::path folder = AbsoluteVariable(environment, name);
    if (folder.empty()) {
        return {};
    }
    if (const std::string reason = trust(folder); !reason.empty()) {
        log.Write(std::string(name) + "=" + PathText(folder) + " is not used: " + reason +
                  "; taking the folder below the home folder instead");
        return {};
    }
    return folder;
}

std::string SystemError() {
    return std::generic_category().message(errno);
}

// Whether the folder is what the XDG rules require of $XDG_RUNTIME_DIR: a real folder
// (lstat does not follow a link put in its place) owned by this user, and no one
// else's to enter, read or write.
bool IsPrivateFolder(const fs::path& folder) {
    struct stat status {};
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Makes the folder with mode 0700 unless it is there, and checks that it is a real
// folder of this user's that no one else may write.
bool PrepareOwnFolder(const fs::path& folder, std::string& error) {
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        error = "cannot create the folder " + PathText(folder) + ": " + SystemError();
        return false;
    }
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) {
        error = "cannot inspect the folder " + PathText(folder) + ": " + SystemError();
        return false;
    }
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
        (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        error = "refusing to use " + PathText(folder) +
                ": it is not a folder of this user's that only this user can write";
        return false;
    }
    return true;
}

// The folder of cached files: $XDG_CACHE_HOME when usable, else ~/.cache; made with
// its missing parents, each with mode 0700.
fs::path CacheFolder(const EnvironmentLookup& environment, std::string& error) {
    fs::path cache = AbsoluteVariable(environment, "XDG_CACHE_HOME");
    if (!cache.empty() && !CheckTrustedFolder(cache).empty()) {
        cache.clear();
    }
    if (cache.empty()) {
        const fs::path home = HomeFolder(environment);
        if (home.empty()) {
            error = "there is no home folder for Corvane's private files";
            return {};
        }
        cache = home / ".cache";
    }
    cache = cache.lexically_normal();
    fs::path made;
    for (const fs::path& name : cache) {
        made /= name;
        if (::mkdir(made.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            error = "cannot create the folder " + PathText(made) + ": " + SystemError();
            return {};
        }
    }
    if (const std::string reason = CheckTrustedFolder(cache); !reason.empty()) {
        error = "refusing to keep private files in " + PathText(cache) + ": " + reason;
        return {};
    }
    return cache;
}

}  // namespace

EnvironmentLookup ProcessEnvironment() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

UserFolders FindUserFolders(const EnvironmentLookup& environment, const FolderTrustCheck& trust,
                            Log& log) {
    UserFolders folders{TrustedVariable(environment, "XDG_CONFIG_HOME", trust, log),
                        TrustedVariable(environment, "XDG_DATA_HOME", trust, log)};
    if (folders.configHome.empty() || folders.dataHome.empty()) {
        const fs::path home = HomeFolder(environment);
        if (!home.empty()) {
            if (folders.configHome.empty()) {
                folders.configHome = home / ".config";
            }
            if (folders.dataHome.empty()) {
                folders.dataHome = home / ".local" / "share";
            }
        }
    }
    return folders;
}

std::optional<fs::path> PrepareRuntimeFolder(const EnvironmentLookup& environment,
                                             std::string& error) {
    fs::path base = AbsoluteVariable(environment, "XDG_RUNTIME_DIR");
    if (base.empty() || !IsPrivateFolder(base)) {
        base = CacheFolder(environment, error);
        if (base.empty()) {
            return std::nullopt;
        }
    }
    const fs::path folder = base / kUserFolderName;
    if (!PrepareOwnFolder(folder, error)) {
        return std::nullopt;
    }
    return folder;
}

}  // namespace corvane
