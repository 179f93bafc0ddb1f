#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/configuration_folders.h"

namespace corvane {

// The command-line commands that help set up an input device, run without starting
// Corvane itself:
//
//   corvane --list-input-devices
//       every evdev device with its name, ids, physical path and links
//   corvane --new-device <match> <folder>
//       writes Devices/<folder>/device.xml for the first device that matches (see
//       the README for the match) and puts the evdev driver beside it, in the Devices
//       folder that profiles are saved to (the user's, for an installed copy); a
//       folder name that any Devices folder holds a device.xml for is refused
//
// The exit status when `arguments` (without the program name) are one of these
// commands; nothing when they are not, and Corvane starts as usual. programFolder
// holds the drivers/ that the evdev driver is copied from.
std::optional<int> RunInputDeviceCommand(const std::vector<std::string>& arguments,
                                         const std::filesystem::path& programFolder,
                                         const ConfigurationFolders& folders, std::ostream& out,
                                         std::ostream& errors);

}  // namespace corvane
