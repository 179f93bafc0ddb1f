#pragma once

#include <filesystem>
#include <functional>

#include "actions/mixer/mixer_api.h"
#include "actions/system_actions.h"
#include "actions/window_queries.h"
#include "core/event_log.h"
#include "core/quit_request.h"
#include "platform/configuration_folders.h"
#include "platform/log.h"
#include "ui/quit_on_signals.h"
#include "ui/single_instance.h"

namespace corvane {

// What the desktop program runs on, put together by each system's main: the folders,
// the system's desktop services and the instance claim, made before the core starts.
struct TrayProgram {
    std::filesystem::path programFolder;  // holds images/
    ConfigurationFolders folders;
    SystemActions& system;
    WindowQueries& windows;
    MixerApi& mixer;
    Log& log;
    EventLog& eventLog;
    SingleInstance& instance;
    QuitOnSignals& quitOnSignals;
    // Called once the core has started, with its orderly shutdown, which ends what
    // "Exit" ends but leaves the event loop running: for the system's own routes to
    // the end of the program that must finish before they return. May be empty.
    std::function<void(const std::function<void()>& shutdown)> onRunning;
    // Besides the quit signals, what else asks the program to end while the main thread
    // is busy (a filter push); none when null.
    QuitRequest* otherQuitRequest = nullptr;
};

// The desktop program from the core's start to its end: the runtime, the tray icon
// and its menu, the configuration window on request, the event loop until "Exit" or a
// quit request, then the shutdown. Needs the QApplication made. The exit status.
// A shutdown that takes longer than its deadline ends the process at once (see
// EndProcessPastDeadline), and so does a quit signal during the shutdown.
int RunTrayProgram(const TrayProgram& program);

}  // namespace corvane
