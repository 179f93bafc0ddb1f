// Corvane for Windows, headless: gives the buttons of input devices scripted
// behaviour, without windows of its own. The folder of this executable holds
// Devices\, Plugins\ and images\. It runs until Ctrl+C, Ctrl+Break, the closing of its
// console, WM_CLOSE to its core window, or the end of the session.
#include <windows.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "actions/mixer/mixer_volume_actions.h"
#include "actions/system_actions.h"
#include "actions/win32/win32_desktop.h"
#include "app/windows/console_control.h"
#include "app/windows/hidden_window.h"
#include "app/windows/message_loop.h"
#include "app/windows/message_loop_push_timer.h"
#include "app/windows/orderly_shutdown.h"
#include "core/runtime.h"
#include "platform/configuration_folders.h"
#include "platform/log.h"
#include "platform/program_file.h"

int main(int /*argc*/, char* argv[]) {
    using namespace corvane;

    Log log(std::cerr);
    try {
        // Everything lives beside the executable: Devices\ and Plugins\ are read there
        // and profiles are saved there.
        const std::filesystem::path programFolder = RunningProgramFile(argv[0]).parent_path();
        if (programFolder.empty()) {
            log.Write("the folder of corvane.exe cannot be found");
            return EXIT_FAILURE;
        }
        const ConfigurationFolders folders(programFolder);

        HiddenWindow window(GetModuleHandleA(nullptr), log);
        const std::unique_ptr<Win32Desktop> desktop = OpenWin32Desktop(log, window.Handle());
        ComposedSystemActions system(desktop->Programs(), desktop->Windows(), desktop->Input());
        MixerVolumeActions volume(desktop->Mixer());
        MessageLoopPushTimer pushTimer(window);
        // A filter push stops for a WM_CLOSE waiting behind it, and a shutdown that
        // overruns its deadline (the end of the session gives a few seconds) ends the
        // process at once.
        Runtime runtime(RuntimeServices{folders, system, volume, desktop->Queries(), pushTimer, log,
                                        nullptr, nullptr, &window,
                                        EndProcessPastDeadline(log, {})});

        // The driver libraries stop first, so that no script runs any more, and the
        // plug-ins, which scripts call, last.
        OrderlyShutdown shutdown([&runtime] {
            runtime.StopDrivers();
            runtime.StopPlugins();
        });
        window.SetHandlers(HiddenWindow::Handlers{
            [&runtime] { runtime.RunFilterPush(); },
            [&shutdown] { shutdown.Run(); },
        });

        // A failing step of the start-up skips the steps after it; the program goes on
        // with what was done, until it is told to end.
        try {
            runtime.Start();
        } catch (const std::exception& error) {
            log.Write(std::string("start-up stopped: ") + error.what());
        }

        // Until the loop runs, Ctrl+C ends the program at once, as the system does it:
        // a driver library that hangs in its start cannot keep it from ending. From
        // here on it asks the loop for the orderly shutdown.
        ConsoleControl console(window.Handle(), shutdown);
        const int status = RunMessageLoop();
        shutdown.Run();
        return status;
    } catch (const std::exception& error) {
        log.Write(std::string("cannot run: ") + error.what());
        return EXIT_FAILURE;
    }
}
