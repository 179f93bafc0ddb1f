#include "app/posix/input_device_commands.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "app/input_device_command_line.h"
#include "device_description.h"
#include "device_match.h"
#include "input_device.h"

namespace corvane {

namespace {

namespace fs = std::filesystem;
using evdev::DeviceMatch;
using evdev::ListedDevice;

constexpr const char* kPermissionHint =
    "Devices that cannot be opened need your user in the group \"input\" "
    "(sudo usermod -aG input $USER, then log in again).";

bool IsCorvanesOwn(const ListedDevice& device) {
    return evdev::IsCorvanesOwn(device.identity);
}

int ListInputDevices(std::ostream& out) {
    bool refused = false;
    const std::vector<ListedDevice> devices = evdev::ListInputDevices();
    for (const ListedDevice& device : devices) {
        out << device.identity.node.string();
        if (device.openError != 0) {
            out << "  (cannot be opened: " << std::strerror(device.openError) << ")\n";
            refused = refused || device.openError == EACCES || device.openError == EPERM;
            continue;
        }
        const evdev::DeviceIdentity& id = device.identity;
        out << (IsCorvanesOwn(device) ? "  (made by Corvane; cannot be a Corvane device)" : "")
            << '\n'
            << "    name:    " << id.name << '\n'
            << "    ids:     vendor=" << evdev::HexId(id.vendor)
            << ",product=" << evdev::HexId(id.product) << " (bus " << evdev::HexId(id.bustype)
            << ")\n"
            << "    phys:    " << id.phys << '\n';
        for (const fs::path& link : device.links) {
            out << "    link:    " << link.string() << '\n';
        }
    }
    if (devices.empty()) {
        out << "No input devices in /dev/input.\n";
    }
    if (refused) {
        out << kPermissionHint << '\n';
    }
    return EXIT_SUCCESS;
}

int NewDevice(const std::string& matchText, const std::string& folderName,
              const fs::path& programFolder, const ConfigurationFolders& folders, std::ostream& out,
              std::ostream& errors) {
    std::string error;
    const std::optional<DeviceMatch> match = evdev::ParseDeviceMatch(matchText, error);
    if (!match) {
        errors << "corvane: " << matchText << ": " << error << '\n';
        return EXIT_FAILURE;
    }
    if (const std::string refused = RefuseNewDeviceFolder(folderName, folders); !refused.empty()) {
        errors << "corvane: " << refused << '\n';
        return EXIT_FAILURE;
    }
    const fs::path folder = folders.savedDevices / folderName;
    for (const ListedDevice& listed : evdev::ListInputDevices()) {
        if (listed.openError != 0 || IsCorvanesOwn(listed) ||
            !evdev::Matches(*match, listed.identity)) {
            continue;
        }
        int openError = 0;
        const auto device = evdev::InputDevice::Open(listed.identity.node, openError);
        if (!device) {
            continue;
        }
        std::error_code failure;
        fs::create_directories(folder / "profiles", failure);
        if (!failure) {
            fs::copy_file(programFolder / "drivers" / "evdev.so", folder / "evdev.so",
                          fs::copy_options::overwrite_existing, failure);
        }
        if (failure) {
            errors << "corvane: " << folder.string() << ": " << failure.message() << '\n';
            return EXIT_FAILURE;
        }
        std::ofstream file(folder / "device.xml", std::ios::binary);
        file << evdev::DeviceDescriptionFor(*device, *match);
        if (!file.flush()) {
            errors << "corvane: " << (folder / "device.xml").string() << ": cannot be written\n";
            return EXIT_FAILURE;
        }
        out << "Wrote " << (folder / "device.xml").string() << " for "
            << listed.identity.node.string() << " (" << listed.identity.name << ").\n";
        return EXIT_SUCCESS;
    }
    errors << "corvane: no input device matches " << evdev::DescribeMatch(*match)
           << "; corvane --list-input-devices shows them all. " << kPermissionHint << '\n';
    return EXIT_FAILURE;
}

}  // namespace

std::optional<int> RunInputDeviceCommand(const std::vector<std::string>& arguments,
                                         const fs::path& programFolder,
                                         const ConfigurationFolders& folders, std::ostream& out,
                                         std::ostream& errors) {
    return RunInputDeviceCommandLine(arguments,
                                     {[&out] { return ListInputDevices(out); },
                                      [&](const std::string& match, const std::string& folderName) {
                                          return NewDevice(match, folderName, programFolder,
                                                           folders, out, errors);
                                      }},
                                     errors);
}

}  // namespace corvane
