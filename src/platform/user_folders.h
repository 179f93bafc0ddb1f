#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/log.h"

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

// Why a folder that a variable names may not be used as the user's own (it belongs to
// another user, or others may write it); empty when it may. CheckTrustedFolder.
using FolderTrustCheck = std::function<std::string(const std::filesystem::path& folder)>;

// Looks the folders up. A variable that is unset, empty or relative does not count (the
// XDG rules say to ignore a relative one) and the default below the home folder is
// taken. So is the default when `trust` refuses the variable's folder, with a message to
// `log` naming the variable and the reason: another user's folder must not become the
// place whose plug-ins, drivers and profiles this user's Corvane loads. Linux: $HOME
// when it is absolute, else the home folder of the password database for the real user
// id. Windows: %USERPROFILE%\AppData\Roaming and %USERPROFILE%\AppData\Local.
UserFolders FindUserFolders(const EnvironmentLookup& environment, const FolderTrustCheck& trust,
                            Log& log);

// Prepares Corvane's private folder for files that live only while it runs (the
// single-instance lock and socket, named pipes) and returns it; nothing, with the
// reason in error, when there is none. It is made when missing and must be a real
// folder (not a link) of this user's that no one else may write, so that no other user
// can put a file in Corvane's way or read what it keeps there.
// Linux: $XDG_RUNTIME_DIR/corvane when $XDG_RUNTIME_DIR is an absolute path to a real
// folder of this user's of mode 0700 (as the XDG rules require of it); else
// $XDG_CACHE_HOME/corvane, or ~/.cache/corvane when that variable is not usable or
// names a folder that CheckTrustedFolder refuses, made with mode 0700. Never a folder
// shared with other users, such as /tmp.
// Windows: <dataHome>\corvane\run, that is %LOCALAPPDATA%\corvane\run.
std::optional<std::filesystem::path> PrepareRuntimeFolder(const EnvironmentLookup& environment,
                                                          std::string& error);

}  // namespace corvane
