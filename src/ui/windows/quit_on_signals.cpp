// Quit requests on Windows: the console's handler, which the system runs on a thread
// of its own, posts the quit to the event loop. For the closing of the console and the
// end of the session the system ends the process as soon as the handler returns, so the handler
// then waits until the program has shut down, which the destruction of QuitOnSignals tells.
#include "ui/quit_on_signals.h"

#include <windows.h>

#include <QCoreApplication>
#include <atomic>
#include <string_view>

#include "platform/process_end.h"

namespace corvane {

// The word that the program has shut down, for a handler that waits for it.
class QuitOnSignals::Route {
  public:
    Route() : shutDown(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    // Not closed: a handler may still be about to wait on it while the process ends.
    HANDLE shutDown;
};

namespace {

// What the handler may reach: it runs on a thread of the system's.
enum Phase : int { kStartUp, kEventLoop, kShutdown };
std::atomic<int> phase{kStartUp};
std::atomic<bool> quitRequested{false};  // a request is on its way to the event loop
std::atomic<HANDLE> shutDownEvent{nullptr};

constexpr std::string_view kStartUpMessage =
    "corvane: quit requested from the console during start-up: ending at once\n";
constexpr std::string_view kAgainMessage =
    "corvane: quit requested from the console again or during shutdown: ending at once\n";

bool EndsTheProcessOnReturn(DWORD signal) {
    return signal == CTRL_CLOSE_EVENT || signal == CTRL_LOGOFF_EVENT ||
           signal == CTRL_SHUTDOWN_EVENT;
}

void WriteError(std::string_view text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

BOOL WINAPI OnConsoleSignal(DWORD signal) {
    const int now = phase.load();
    if (now == kStartUp) {
        WriteError(kStartUpMessage);
        return FALSE;  // the system's default: the end of the process
    }
    if (now == kShutdown || quitRequested.exchange(true)) {
        // The shutdown may hang in a library; the system's default end would first
        // tell every loaded library, and could hang there too.
        WriteError(kAgainMessage);
        EndProcessNow(static_cast<int>(STATUS_CONTROL_C_EXIT));
    }
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(application, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    if (EndsTheProcessOnReturn(signal)) {
        if (const HANDLE shutDown = shutDownEvent.load()) {
            WaitForSingleObject(shutDown, INFINITE);
        }
    }
    return TRUE;
}

}  // namespace

QuitOnSignals::QuitOnSignals() : route_(std::make_unique<Route>()) {
    phase.store(kStartUp);
    quitRequested.store(false);
    shutDownEvent.store(route_->shutDown);
    SetConsoleCtrlHandler(OnConsoleSignal, TRUE);
}

QuitOnSignals::~QuitOnSignals() {
    phase.store(kStartUp);
    if (route_->shutDown != nullptr) {
        SetEvent(route_->shutDown);
    }
    SetConsoleCtrlHandler(OnConsoleSignal, FALSE);
}

void QuitOnSignals::DeferToEventLoop() {
    phase.store(kEventLoop);
}

void QuitOnSignals::ShutdownBegins() {
    phase.store(kShutdown);
}

bool QuitOnSignals::Requested() {
    return quitRequested.load();
}

}  // namespace corvane
