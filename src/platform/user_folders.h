#pragma once

#include <filesystem>
#include <functional>

namespace corvane {

// Reads one environment variable: its value (UTF-8), or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The process's own environment. On Windows the values are converted from UTF-16, and
// each answer stays valid as long as the lookup.
EnvironmentLookup ProcessEnvironment();

// The name of Corvane's own folder below each of the user's base folders.
inline constexpr const char* kUserFolderName = "corvane";

// The user's base folders: on Linux those of the XDG base directory rules, on Windows
// the application data folders. Each is an absolute path, or empty when it cannot be
// told (no usable variable and no home folder).
struct UserFolders {
    // Linux: $XDG_CONFIG_HOME, else ~/.config. Windows: %APPDATA% (the roaming
    // folder: the user's Devices/ follow the user).
    std::filesystem::path configHome;
    // Linux: $XDG_DATA_HOME, else ~/.local/share. Windows: %LOCALAPPDATA% (plug-ins
    // are programs, which stay on the machine).
    std::filesystem::path dataHome;
};

// Looks the folders up. A variable that is unset, empty or relative does not count (the
// XDG rules say to ignore a relative one) and the default below the home folder is
// taken. Linux: $HOME when it is absolute, else the home folder of the password
// database for the real user id. Windows: %USERPROFILE%\AppData\Roaming and
// %USERPROFILE%\AppData\Local.
UserFolders FindUserFolders(const EnvironmentLookup& environment);

// Corvane's folder for files that live only while it runs (named pipes), with the same
// rules for variables. Linux: $XDG_RUNTIME_DIR/corvane, empty when that is unset.
// Windows: <dataHome>\corvane\run, that is %LOCALAPPDATA%\corvane\run.
std::filesystem::path FindRuntimeFolder(const EnvironmentLookup& environment);

}  // namespace corvane
