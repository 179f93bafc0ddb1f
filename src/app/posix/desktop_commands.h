#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/configuration_folders.h"
#include "platform/program_file.h"  // RunningProgramFile, for the program folder
#include "platform/user_folders.h"

namespace corvane {

// The command-line commands of the desktop program itself, run without starting it:
//
//   corvane --help
//       every option, and where the configuration is read and saved
//   corvane --autostart on|off
//       adds or removes the user's autostart entry,
//       $XDG_CONFIG_HOME/autostart/corvane.desktop, so that the desktop session starts
//       Corvane
//
// The exit status when `arguments` (without the program name) are one of these
// commands; nothing when they are not.
struct DesktopCommandContext {
    std::filesystem::path programFile;  // the running executable, full path
    UserFolders user;
    ConfigurationFolders folders;
};
std::optional<int> RunDesktopCommand(const std::vector<std::string>& arguments,
                                     const DesktopCommandContext& context, std::ostream& out,
                                     std::ostream& errors);

// The text of --help.
std::string HelpText(const ConfigurationFolders& folders);

// The autostart entry that starts the program at programFile; nothing, with the reason
// in error, for a path that a desktop entry cannot hold (control characters).
std::optional<std::string> AutostartEntry(const std::filesystem::path& programFile,
                                          std::string& error);

// The value of an Exec key that runs the program with no argument: the path as it is
// when it holds no character that the desktop entry rules reserve, else quoted, with
// the quoting and the key's own escapes (backslashes doubled, "%" as "%%") applied.
std::string ExecValue(const std::string& programPath);

}  // namespace corvane
