// Corvane for Windows: gives the buttons of input devices scripted behaviour, from
// behind a tray icon, with the same windows as on Linux. The folder of this executable
// holds Devices\, Plugins\ and images\; when the program may not write there, it reads
// the user's own Devices\ and Plugins\ too and saves there.
//
// Besides "Exit", the program ends in order on WM_CLOSE to its hidden core window (as
// the headless program does), at the end of the session (WM_ENDSESSION to that window,
// which shuts down before it returns), and, when started with a console, on Ctrl+C,
// Ctrl+Break and the closing of the console. Its log goes to standard error, which a
// program started from a console shows when it is redirected.
#include <windows.h>

#include <QApplication>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "actions/system_actions.h"
#include "actions/win32/win32_desktop.h"
#include "app/tray_program.h"
#include "app/windows/hidden_window.h"
#include "core/event_log.h"
#include "platform/configuration_folders.h"
#include "platform/descriptor_limit.h"
#include "platform/log.h"
#include "platform/program_file.h"
#include "platform/trusted_path.h"
#include "platform/user_folders.h"
#include "ui/quit_on_signals.h"
#include "ui/single_instance.h"

int main(int argc, char* argv[]) {
    using namespace corvane;

    // The event log keeps what the log writes from the start, for its window.
    EventLog eventLog;
    Log log(std::cerr, &eventLog);
    try {
        const std::filesystem::path programFolder = RunningProgramFile(argv[0]).parent_path();
        if (programFolder.empty()) {
            log.Write("the folder of corvane.exe cannot be found");
            return EXIT_FAILURE;
        }
        const ConfigurationFolders folders = ChooseConfigurationFolders(
            programFolder, FindUserFolders(ProcessEnvironment(), CheckTrustedFolder, log),
            ProcessCanWrite, log);

        QApplication application(argc, argv);
        // The display name follows the application name. Set on its own, it would be
        // appended to every window title ("Corvane - Configuration — Corvane").
        QApplication::setApplicationName("Corvane");
        QApplication::setQuitOnLastWindowClosed(false);

        RaiseDescriptorLimit(log);
        InstanceClaim claim = SingleInstance::Claim(programFolder);
        if (!claim.instance) {
            if (claim.otherInstanceAnswered) {
                return EXIT_SUCCESS;  // the running instance opens its configuration window
            }
            log.Write("Corvane already runs from " + programFolder.string() +
                      " but does not answer (it may hang in its start-up); not starting again");
            return EXIT_FAILURE;
        }
        const std::unique_ptr<SingleInstance> instance = std::move(claim.instance);
        // From here until the event loop runs, Ctrl+C ends the program at once.
        QuitOnSignals quitOnSignals;

        // The hidden core window: the owner of what the shell shows while it opens a
        // program, and the window that hears of the end of the session and of WM_CLOSE.
        // Qt's event loop serves its messages.
        HiddenWindow window(GetModuleHandleW(nullptr), log);
        const std::unique_ptr<Win32Desktop> desktop = OpenWin32Desktop(log, window.Handle());
        ComposedSystemActions system(desktop->Programs(), desktop->Windows(), desktop->Input());

        return RunTrayProgram(
            TrayProgram{programFolder, folders, system, desktop->Queries(), desktop->Mixer(), log,
                        eventLog, *instance, quitOnSignals,
                        [&window](const std::function<void()>& shutdown) {
                            // WM_CLOSE and the end of the session shut down before the handler
                            // returns, then end the event loop; the filter push has Qt's timer.
                            window.SetHandlers(HiddenWindow::Handlers{[] {},
                                                                      [shutdown] {
                                                                          shutdown();
                                                                          QCoreApplication::quit();
                                                                      }});
                        },
                        &window});
    } catch (const std::exception& error) {
        log.Write(std::string("cannot run: ") + error.what());
        return EXIT_FAILURE;
    }
}
