#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/log.h"
#include "platform/user_folders.h"

namespace corvane {

// Where the configuration is read from and where saving puts it.
//
// A portable copy (a build tree, a folder the user owns) keeps everything beside its
// executable: Devices/ and Plugins/ of the program folder are read and saved to. An
// installed copy, whose program folder the user cannot write, reads those as
// read-only defaults and keeps the user's own beside them: the user's Devices/ in
// <configHome>/corvane, the user's Plugins/ in <dataHome>/corvane (UserFolders). A device
// folder or a plug-in file of the user's replaces the installed one of the same name,
// and profiles are always saved in the user's Devices/.
struct ConfigurationFolders {
    ConfigurationFolders() = default;
    // The portable layout of the program folder. Not explicit: a program folder alone
    // stands for its portable copy wherever folders are asked for.
    ConfigurationFolders(const std::filesystem::path& programFolder);  // NOLINT

    std::filesystem::path installedDevices;  // <program folder>/Devices
    std::filesystem::path userDevices;       // empty for a portable copy
    std::filesystem::path installedPlugins;  // <program folder>/Plugins
    std::filesystem::path userPlugins;       // empty for a portable copy
    std::filesystem::path savedDevices;      // the Devices folder that saving writes to

    // The Devices folders to read, the installed one first: a later one's device folder
    // replaces an earlier one's of the same name.
    std::vector<std::filesystem::path> DeviceFolders() const;
    // The Plugins folders to read in the same order and with the same rule for names.
    std::vector<std::filesystem::path> PluginFolders() const;
};

// Tells whether the process may create and change entries in a folder.
using WritableFolderTest = std::function<bool(const std::filesystem::path& folder)>;

// Linux: access(folder, W_OK), the process's real ids may write there; root passes
// everywhere but on a read-only file system. Windows: a file can be created there (the
// folder's access rules and read-only state alike), tried with a file that is gone
// again at once.
bool ProcessCanWrite(const std::filesystem::path& folder);

// The layout for the program in programFolder: portable when canWrite says the folder
// can be written, else installed with the user's folders below `user`. An installed
// copy without a known config folder (no home folder at all) falls back to the
// portable layout, with a message to `log`, so saving tells which folder it failed on.
ConfigurationFolders ChooseConfigurationFolders(const std::filesystem::path& programFolder,
                                                const UserFolders& user,
                                                const WritableFolderTest& canWrite, Log& log);

}  // namespace corvane
