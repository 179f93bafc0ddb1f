#pragma once

#include <windows.h>

#include <atomic>

#include "app/windows/orderly_shutdown.h"

namespace corvane {

// Turns Ctrl+C, Ctrl+Break and the closing of the console into the orderly shutdown:
// the console's handler, which the system runs on a thread of its own, posts WM_CLOSE
// to the core window, whose thread runs the shutdown, and reports the signal handled.
// When the console closes (or the session ends), the process is ended as soon as the
// handler returns, so the handler then waits until the shutdown has finished (which
// its deadline bounds). A second signal, or one that comes once the shutdown has
// begun, ends the process at once.
//
// The system's handler takes no context; it reaches this object through one route
// for the whole process, so only one ConsoleControl may exist at a time.
class ConsoleControl {
  public:
    // Installs the handler. window and shutdown must outlive this object.
    ConsoleControl(HWND window, const OrderlyShutdown& shutdown);
    // Removes the handler and waits for the handlers still running. The shutdown must
    // have run by then, or a handler waiting for it would keep this waiting.
    ~ConsoleControl();

    ConsoleControl(const ConsoleControl&) = delete;
    ConsoleControl& operator=(const ConsoleControl&) = delete;

    // The handler the system calls, on a thread of its own, for each console signal.
    // TRUE: handled, through the orderly shutdown. FALSE while no ConsoleControl
    // exists, so that the system's default, the end of the process, follows.
    static BOOL WINAPI Handler(DWORD signal);

  private:
    HWND window_;
    const OrderlyShutdown& shutdown_;
    std::atomic<bool> requested_{false};  // a signal has asked for the shutdown
};

}  // namespace corvane
