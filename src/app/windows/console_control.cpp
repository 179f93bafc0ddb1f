#include "app/windows/console_control.h"

#include <atomic>
#include <cassert>
#include <cstdint>
#include <string_view>

#include "platform/process_end.h"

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
        if (control->requested_.exchange(true) || control->shutdown_.Started()) {
            // Asked again, or while the shutdown runs, which may hang in a library: the
            // system's default end would first tell every loaded library, and could
            // hang there too.
            constexpr std::string_view kEnding =
                "corvane: quit requested from the console again or during shutdown: ending at "
                "once\n";
            DWORD written = 0;
            WriteFile(GetStdHandle(STD_ERROR_HANDLE), kEnding.data(),
                      static_cast<DWORD>(kEnding.size()), &written, nullptr);
            EndProcessNow(static_cast<int>(STATUS_CONTROL_C_EXIT));
        }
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
