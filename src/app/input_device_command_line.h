#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/configuration_folders.h"

namespace corvane {

// What each system's commands that set up an input device do (posix/ and windows/
// input_device_commands.cpp): list the devices, and write a new device for the first
// one a match finds. Each gives the exit status.
struct InputDeviceCommands {
    std::function<int()> list;
    std::function<int(const std::string& match, const std::string& folderName)> newDevice;
};

// The exit status when arguments (without the program name) are
// "--list-input-devices" or "--new-device <match> <folder>", or either of them with
// other arguments (the usage is said on errors); nothing when they are neither.
std::optional<int> RunInputDeviceCommandLine(const std::vector<std::string>& arguments,
                                             const InputDeviceCommands& commands,
                                             std::ostream& errors);

// Why a new device cannot go in the folder of that name: it is no plain name inside a
// Devices folder (a path, ".", "..", a drive), or a Devices folder holds a device.xml
// there already. Empty when it can.
std::string RefuseNewDeviceFolder(const std::string& folderName,
                                  const ConfigurationFolders& folders);

}  // namespace corvane
