// Corvane: gives the buttons of input devices scripted behaviour, from behind a tray
// icon. The folder of this executable holds Devices/, Plugins/ and images/; an installed
// copy also reads the user's own Devices/ and Plugins/ and saves there.
//
// The start-up of the desktop program, the same on every system; what a system does its
// own way is behind DesktopSystem.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop_system.h"
#include "app/tray_program.h"
#include "core/event_log.h"
#include "platform/configuration_folders.h"
#include "platform/descriptor_limit.h"
#include "platform/log.h"
#include "platform/trusted_path.h"
#include "platform/user_folders.h"
#include "ui/quit_on_signals.h"
#include "ui/single_instance.h"

namespace corvane {
namespace {

// From the program's own file to the end of the tray program; the exit status.
int StartUp(int& argc, char** argv, const DesktopSystem& system, Log& log, EventLog& eventLog) {
    // Where the configuration lives: beside the executable for a copy the user can
    // write, else the installed folders under the user's own.
    const std::optional<std::filesystem::path> programFile = system.FindProgramFile(argv[0], log);
    if (!programFile) {
        return EXIT_FAILURE;
    }
    const std::filesystem::path programFolder = programFile->parent_path();
    const UserFolders user = FindUserFolders(ProcessEnvironment(), CheckTrustedFolder, log);
    const ConfigurationFolders folders =
        ChooseConfigurationFolders(programFolder, user, ProcessCanWrite, log);

    // The commands of the program answer without starting Corvane.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const auto status =
            system.RunCommand(arguments, {*programFile, user, folders}, std::cout, std::cerr)) {
        return *status;
    }

    system.ChoosePlatform();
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

    const std::unique_ptr<SessionDesktop> desktop = system.OpenSessionDesktop(log);
    return RunTrayProgram(TrayProgram{programFolder, folders, desktop->System(), desktop->Windows(),
                                      desktop->Mixer(), log, eventLog, *instance, quitOnSignals,
                                      desktop->OnRunning(), desktop->OtherQuitRequest()});
}

}  // namespace
}  // namespace corvane

int main(int argc, char* argv[]) {
    using namespace corvane;

    const DesktopSystem system(argc, argv);
    if (!system.OptionError().empty()) {
        std::cerr << system.OptionError();
        return EXIT_FAILURE;
    }

    // The event log keeps what the log writes from the start, for its window.
    EventLog eventLog;
    Log log(std::cerr, &eventLog);
    return system.RunStartUp(log, [&] { return StartUp(argc, argv, system, log, eventLog); });
}
