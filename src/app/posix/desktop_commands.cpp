#include "app/posix/desktop_commands.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/folder_creation.h"
#include "store/atomic_file.h"
#include "store/store_error.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAutostartFileName = "corvane.desktop";

fs::path AutostartFile(const UserFolders& user) {
    return user.configHome / "autostart" / kAutostartFileName;
}

// Creates the folder and whatever is missing above it, each new one private to the
// user (mode 0700), as the user's configuration folders are made.
std::error_code CreatePrivateFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code status;
    for (fs::path path = folder; !path.empty() && !fs::exists(fs::symlink_status(path, status));
         path = path.parent_path()) {
        missing.push_back(path);
        if (path == path.parent_path()) {
            break;
        }
    }
    for (auto path = missing.rbegin(); path != missing.rend(); ++path) {
        if (const std::error_code error = CreateFolder(*path, FolderAccess::privateToUser);
            error && error != std::errc::file_exists) {
            return error;
        }
    }
    return {};
}

int AutostartOn(const DesktopCommandContext& context, std::ostream& out, std::ostream& errors) {
    std::string error;
    const std::optional<std::string> entry = AutostartEntry(context.programFile, error);
    if (!entry) {
        errors << "corvane: " << error << '\n';
        return EXIT_FAILURE;
    }
    const fs::path file = AutostartFile(context.user);
    if (const std::error_code failure = CreatePrivateFolders(file.parent_path())) {
        errors << "corvane: " << file.parent_path().string() << ": cannot be created ("
               << failure.message() << ")\n";
        return EXIT_FAILURE;
    }
    try {
        ReplaceFileAtomically(file, *entry, true);
    } catch (const StoreError& e) {
        errors << "corvane: " << e.what() << '\n';
        return EXIT_FAILURE;
    }
    out << "Corvane now starts with the desktop session: " << file.string() << '\n';
    return EXIT_SUCCESS;
}

int AutostartOff(const DesktopCommandContext& context, std::ostream& out, std::ostream& errors) {
    const fs::path file = AutostartFile(context.user);
    std::error_code failure;
    if (fs::remove(file, failure)) {
        out << "Corvane no longer starts with the desktop session: " << file.string()
            << " is removed\n";
        return EXIT_SUCCESS;
    }
    if (failure) {
        errors << "corvane: " << file.string() << ": cannot be removed (" << failure.message()
               << ")\n";
        return EXIT_FAILURE;
    }
    out << "Corvane did not start with the desktop session (" << file.string()
        << " does not exist)\n";
    return EXIT_SUCCESS;
}

}  // namespace

std::string ExecValue(const std::string& programPath) {
    // Characters that make an Exec argument need quotes, and those that must be
    // escaped with a backslash inside them.
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    constexpr std::string_view kEscapedInQuotes = "\"`$\\";
    std::string argument;
    if (programPath.find_first_of(kReserved) == std::string::npos) {
        argument = programPath;
    } else {
        argument = "\"";
        for (const char c : programPath) {
            if (kEscapedInQuotes.find(c) != std::string_view::npos) {
                argument += '\\';
            }
            argument += c;
        }
        argument += '"';
    }
    // The key's value is a string: its backslashes are doubled; "%" starts a field
    // code, so a literal one is "%%".
    std::string value;
    for (const char c : argument) {
        if (c == '\\') {
            value += "\\\\";
        } else if (c == '%') {
            value += "%%";
        } else {
            value += c;
        }
    }
    return value;
}

std::optional<std::string> AutostartEntry(const fs::path& programFile, std::string& error) {
    const std::string path = programFile.string();
    for (const char c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            error =
                "the program's path holds a control character, which an autostart entry "
                "cannot hold; move Corvane to a folder with a plainer name";
            return std::nullopt;
        }
    }
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Corvane\n"
           "Comment=Scripted behaviour for the buttons of remote controls, keyboards and mice\n"
           "Exec=" +
           ExecValue(path) +
           "\n"
           "Icon=corvane\n"
           "Terminal=false\n"
           "StartupNotify=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::string HelpText(const ConfigurationFolders& folders) {
    std::string text =
        "Usage: corvane [--input=xtest|uinput]\n"
        "       corvane --list-input-devices\n"
        "       corvane --new-device <match> <folder>\n"
        "       corvane --autostart on|off\n"
        "       corvane --help\n"
        "\n"
        "Corvane gives the buttons of remote controls, keyboards and mice scripted\n"
        "behaviour, from an icon in the notification area. Started while it runs, it\n"
        "opens the device settings of the running one.\n"
        "\n"
        "  --input=xtest|uinput   how keys and mouse buttons are sent: XTEST on an X\n"
        "                         display, or a virtual keyboard and mouse through uinput\n"
        "                         (without the option, CORVANE_INPUT, else XTEST where an\n"
        "                         X display has it and uinput elsewhere)\n"
        "  --list-input-devices   list the Linux input devices with their names and ids\n"
        "  --new-device <match> <folder>\n"
        "                         write Devices/<folder>/device.xml, with the evdev\n"
        "                         driver, for the first input device that matches\n"
        "  --autostart on|off     start Corvane with the desktop session, or no longer\n"
        "  --help                 show this text\n"
        "\n";
    if (folders.userDevices.empty()) {
        text += "Devices and profiles: " + folders.installedDevices.string() +
                "\n"
                "Plug-ins:             " +
                folders.installedPlugins.string() + "\n";
    } else {
        text += "Devices:  " + folders.installedDevices.string() + " (installed), " +
                folders.userDevices.string() +
                " (yours, where profiles are saved)\n"
                "Plug-ins: " +
                folders.installedPlugins.string() + " (installed)" +
                (folders.userPlugins.empty() ? std::string()
                                             : ", " + folders.userPlugins.string() + " (yours)") +
                "\n";
    }
    return text;
}

std::optional<int> RunDesktopCommand(const std::vector<std::string>& arguments,
                                     const DesktopCommandContext& context, std::ostream& out,
                                     std::ostream& errors) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    if ((arguments[0] == "--help" || arguments[0] == "-h") && arguments.size() == 1) {
        out << HelpText(context.folders);
        return EXIT_SUCCESS;
    }
    if (arguments[0] != "--autostart") {
        return std::nullopt;
    }
    const bool on = arguments.size() == 2 && arguments[1] == "on";
    const bool off = arguments.size() == 2 && arguments[1] == "off";
    if (!on && !off) {
        errors << "usage: corvane --autostart on|off\n";
        return EXIT_FAILURE;
    }
    if (context.user.configHome.empty()) {
        errors << "corvane: there is no home folder to keep the autostart entry in\n";
        return EXIT_FAILURE;
    }
    return on ? AutostartOn(context, out, errors) : AutostartOff(context, out, errors);
}

}  // namespace corvane
