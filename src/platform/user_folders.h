#pragma once

#include <filesystem>
#include <functional>

namespace corvane {

// Reads one environment variable: its value, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The process's own environment (getenv).
EnvironmentLookup ProcessEnvironment();

// The user's base folders of the XDG base directory rules. Each is an absolute path, or
// empty when it cannot be told (no usable variable and no home folder).
struct UserFolders {
    std::filesystem::path configHome;  // $XDG_CONFIG_HOME, else ~/.config
    std::filesystem::path dataHome;    // $XDG_DATA_HOME, else ~/.local/share
};

// Looks the folders up. A variable that is unset, empty or relative does not count (the
// rules say to ignore a relative one) and the default below the home folder is taken:
// $HOME when it is absolute, else the home folder of the password database for the
// real user id.
UserFolders FindUserFolders(const EnvironmentLookup& environment);

}  // namespace corvane
