#include "app/windows/input_device_commands.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "app/input_device_command_line.h"
#include "device_choice.h"
#include "device_setup.h"
#include "platform/path_text.h"
#include "windows/device_listing.h"

namespace corvane {

namespace {

namespace fs = std::filesystem;
using keyboard::windows::ListedInputDevice;

const char* KindOf(const ListedInputDevice& device) {
    return device.consumer ? "consumer control (media keys)" : "keyboard";
}

int ListInputDevices(std::ostream& out) {
    const std::vector<ListedInputDevice> devices = keyboard::windows::ListRawInputDevices();
    for (const ListedInputDevice& device : devices) {
        out << device.device.path << '\n'
            << "    name:    " << (device.name.empty() ? "(none given)" : device.name) << '\n'
            << "    kind:    " << KindOf(device) << '\n'
            << "    ids:     vendor=" << keyboard::HexId(device.device.vendor)
            << ",product=" << keyboard::HexId(device.device.product) << '\n';
    }
    if (devices.empty()) {
        out << "No keyboards or consumer-control devices.\n";
    }
    return EXIT_SUCCESS;
}

int NewDevice(const std::string& choiceText, const std::string& folderName,
              const fs::path& programFolder, const ConfigurationFolders& folders, std::ostream& out,
              std::ostream& errors) {
    std::string error;
    const std::optional<keyboard::DeviceChoice> choice =
        keyboard::ParseDeviceChoiceText(choiceText, error);
    if (!choice) {
        errors << "corvane: " << choiceText << ": " << error << '\n';
        return EXIT_FAILURE;
    }
    if (const std::string refused = RefuseNewDeviceFolder(folderName, folders); !refused.empty()) {
        errors << "corvane: " << refused << '\n';
        return EXIT_FAILURE;
    }
    for (const ListedInputDevice& device : keyboard::windows::ListRawInputDevices()) {
        if (!keyboard::Matches(*choice, device.device)) {
            continue;
        }
        const fs::path folder = folders.savedDevices / fs::u8path(folderName);
        std::error_code failure;
        fs::create_directories(folder / "profiles", failure);
        if (!failure) {
            fs::copy_file(programFolder / "drivers" / "keyboard.dll", folder / "keyboard.dll",
                          fs::copy_options::overwrite_existing, failure);
        }
        if (failure) {
            errors << "corvane: " << PathText(folder) << ": " << failure.message() << '\n';
            return EXIT_FAILURE;
        }
        const std::string name = device.name.empty() ? folderName : device.name;
        std::ofstream file(folder / "device.xml", std::ios::binary);
        file << keyboard::DeviceDescriptionFor(name, device.consumer, *choice);
        if (!file.flush()) {
            errors << "corvane: " << PathText(folder / "device.xml") << ": cannot be written\n";
            return EXIT_FAILURE;
        }
        out << "Wrote " << PathText(folder / "device.xml") << " for " << device.device.path << " ("
            << name << ", " << KindOf(device) << ").\n";
        return EXIT_SUCCESS;
    }
    errors << "corvane: no keyboard or consumer-control device is "
           << keyboard::DescribeChoice(*choice)
           << "; corvane --list-input-devices shows them all.\n";
    return EXIT_FAILURE;
}

}  // namespace

std::optional<int> RunInputDeviceCommand(const std::vector<std::string>& arguments,
                                         const fs::path& programFolder,
                                         const ConfigurationFolders& folders, std::ostream& out,
                                         std::ostream& errors) {
    return RunInputDeviceCommandLine(
        arguments,
        {[&out] { return ListInputDevices(out); },
         [&](const std::string& choice, const std::string& folderName) {
             return NewDevice(choice, folderName, programFolder, folders, out, errors);
         }},
        errors);
}

}  // namespace corvane
