#include "app/input_device_command_line.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/path_text.h"

namespace corvane {

std::optional<int> RunInputDeviceCommandLine(const std::vector<std::string>& arguments,
                                             const InputDeviceCommands& commands,
                                             std::ostream& errors) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    if (arguments[0] == "--list-input-devices" && arguments.size() == 1) {
        return commands.list();
    }
    if (arguments[0] == "--new-device" && arguments.size() == 3) {
        return commands.newDevice(arguments[1], arguments[2]);
    }
    if (arguments[0] == "--list-input-devices" || arguments[0] == "--new-device") {
        errors << "usage: corvane --list-input-devices\n"
                  "       corvane --new-device <match> <folder>\n";
        return EXIT_FAILURE;
    }
    return std::nullopt;
}

std::string RefuseNewDeviceFolder(const std::string& folderName,
                                  const ConfigurationFolders& folders) {
    if (folderName.empty() || folderName == "." || folderName == ".." ||
        folderName.find_first_of("/\\:") != std::string::npos ||
        folderName.find('\0') != std::string::npos) {
        return "\"" + folderName + "\" is not a folder name (no /, \\ or :)";
    }
    for (const std::filesystem::path& devices : folders.DeviceFolders()) {
        const std::filesystem::path existing =
            devices / std::filesystem::u8path(folderName) / "device.xml";
        std::error_code ignored;
        if (std::filesystem::exists(existing, ignored)) {
            return PathText(existing) + " exists already; choose another folder";
        }
    }
    return {};
}

}  // namespace corvane
