// Corvane: gives the buttons of input devices scripted behaviour, from behind a tray
// icon. The folder of this executable holds Devices/, Plugins/ and images/; an installed
// copy also reads the user's own Devices/ and Plugins/ and saves there.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/desktop_backends.h"
#include "app/desktop_commands.h"
#include "app/input_device_commands.h"
#include "app/tray_program.h"
#include "core/event_log.h"
#include "platform/configuration_folders.h"
#include "platform/descriptor_limit.h"
#include "platform/log.h"
#include "platform/trusted_path.h"
#include "platform/user_folders.h"
#include "ui/quit_on_signals.h"
#include "ui/single_instance.h"

namespace {

// Without any display the program still runs its drivers and scripts, headless.
void RunHeadlessWithoutADisplay() {
    const bool hasDisplay = std::getenv("DISPLAY") != nullptr ||
                            std::getenv("WAYLAND_DISPLAY") != nullptr ||
                            std::getenv("QT_QPA_PLATFORM") != nullptr;
    if (!hasDisplay) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace corvane;

    // --input=xtest|uinput chooses how keys and mouse buttons are sent; Qt never sees it.
    const InputOption input = TakeInputOption(argc, argv);
    if (!input.error.empty()) {
        std::cerr << input.error;
        return EXIT_FAILURE;
    }

    // Where the configuration lives: beside the executable for a copy the user can
    // write, else the installed folders under the user's own.
    // The event log keeps what the log writes from the start, for its window.
    EventLog eventLog;
    Log log(std::cerr, &eventLog);
    const std::filesystem::path programFile = RunningProgramFile(argv[0]);
    const std::filesystem::path programFolder = programFile.parent_path();
    const UserFolders user = FindUserFolders(ProcessEnvironment(), CheckTrustedFolder, log);
    const ConfigurationFolders folders =
        ChooseConfigurationFolders(programFolder, user, ProcessCanWrite, log);

    // The commands of the desktop program and those that set up an input device answer
    // without starting Corvane.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const auto status =
            RunDesktopCommand(arguments, {programFile, user, folders}, std::cout, std::cerr)) {
        return *status;
    }
    if (const auto status =
            RunInputDeviceCommand(arguments, programFolder, folders, std::cout, std::cerr)) {
        return *status;
    }

    RunHeadlessWithoutADisplay();
    QApplication application(argc, argv);
    // The display name follows the application name. Set on its own, it would be
    // appended to every window title ("Corvane - Configuration — Corvane").
    QApplication::setApplicationName("Corvane");
    QApplication::setQuitOnLastWindowClosed(false);

    RaiseDescriptorLimit(log);
    InstanceClaim claim = SingleInstance::Claim(programFolder);
    if (!claim.error.empty()) {
        log.Write(claim.error);
    }
    if (!claim.instance) {
        if (claim.otherInstanceAnswered) {
            return EXIT_SUCCESS;  // the running instance opens its configuration window
        }
        if (claim.error.empty()) {
            log.Write("Corvane already runs from " + programFolder.string() +
                      " but does not answer (it may hang in its start-up); not starting again");
        }
        return EXIT_FAILURE;
    }
    const std::unique_ptr<SingleInstance> instance = std::move(claim.instance);
    // From here until the event loop runs, a quit signal ends the program at once.
    QuitOnSignals quitOnSignals;

    const std::unique_ptr<DesktopBackends> desktop = OpenDesktopBackends(input.backend, log);
    return RunTrayProgram(TrayProgram{programFolder,
                                      folders,
                                      desktop->System(),
                                      desktop->Windows(),
                                      desktop->Mixer(),
                                      log,
                                      eventLog,
                                      *instance,
                                      quitOnSignals,
                                      {}});
}
