#include "app/windows/console_control.h"

#include <atomic>
#include <cassert>
#include <cstdint>

namespace corvane {
namespace {

// The process-wide route from the context-free console handler to the one
// ConsoleControl, and how many handlers may be using it right now. A handler counts
// itself before it reads the route, and the destructor clears the route before it
// reads the count, so the destructor either sees the handler counted or the handler
// sees no route.
std::atomic<ConsoleControl*> route{nullptr};
std::atomic<std::uint32_t> handlersRunning{0};

bool EndsTheProcessOnReturn(DWORD signal) {
    return signal == CTRL_CLOSE_EVENT || signal == CTRL_LOGOFF_EVENT ||
           signal == CTRL_SHUTDOWN_EVENT;
}

}  // namespace

ConsoleControl::ConsoleControl(HWND window, const OrderlyShutdown& shutdown)
    : window_(window), shutdown_(shutdown) {
    [[maybe_unused]] ConsoleControl* previous = route.exchange(this);
    assert(previous == nullptr && "only one console control at a time");
    SetConsoleCtrlHandler(&ConsoleControl::Handler, TRUE);
}

ConsoleControl::~ConsoleControl() {
    SetConsoleCtrlHandler(&ConsoleControl::Handler, FALSE);
    route.store(nullptr);
    for (std::uint32_t running = handlersRunning.load(); running != 0;
         running = handlersRunning.load()) {
        handlersRunning.wait(running);
    }
}

BOOL WINAPI ConsoleControl::Handler(DWORD signal) {
    handlersRunning.fetch_add(1);
    BOOL handled = FALSE;
    if (ConsoleControl* control = route.load()) {
        PostMessageA(control->window_, WM_CLOSE, 0, 0);
        if (EndsTheProcessOnReturn(signal)) {
            control->shutdown_.WaitUntilFinished();
        }
        handled = TRUE;
    }
    if (handlersRunning.fetch_sub(1) == 1) {
        handlersRunning.notify_all();
    }
    return handled;
}

}  // namespace corvane
