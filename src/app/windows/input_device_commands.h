#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/configuration_folders.h"

namespace corvane {

// The command-line commands that help set up a keyboard or remote control on Windows,
// run without starting Corvane itself:
//
//   corvane --list-input-devices
//       every keyboard and consumer-control device Raw Input lists, with its name,
//       vendor and product ids and device path
//   corvane --new-device <choice> <folder>
//       writes Devices\<folder>\device.xml for the first device the choice finds
//       ("vendor=046d,product=c52b", "path=...") and puts keyboard.dll beside it, in
//       the Devices folder that profiles are saved to; a folder name that any Devices
//       folder holds a device.xml for is refused
//
// The exit status when `arguments` (without the program name) are one of these
// commands; nothing when they are not. programFolder holds the drivers\ that
// keyboard.dll is copied from.
std::optional<int> RunInputDeviceCommand(const std::vector<std::string>& arguments,
                                         const std::filesystem::path& programFolder,
                                         const ConfigurationFolders& folders, std::ostream& out,
                                         std::ostream& errors);

}  // namespace corvane
