#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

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

}  // namespace

EnvironmentLookup ProcessEnvironment() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

UserFolders FindUserFolders(const EnvironmentLookup& environment) {
    UserFolders folders{AbsoluteVariable(environment, "XDG_CONFIG_HOME"),
                        AbsoluteVariable(environment, "XDG_DATA_HOME")};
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

fs::path FindRuntimeFolder(const EnvironmentLookup& environment) {
    const fs::path runtime = AbsoluteVariable(environment, "XDG_RUNTIME_DIR");
    return runtime.empty() ? fs::path() : runtime / kUserFolderName;
}

}  // namespace corvane
