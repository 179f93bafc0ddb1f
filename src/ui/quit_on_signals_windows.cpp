// Quit requests on Windows: the console's handler, which the system runs on a thread
// of its own, posts the quit to the event loop. For the closing of the console and the
// end of the session the system ends the process as soon as the handler returns, so the handler
// then waits until the program has shut down, which the destruction of QuitOnSignals tells.
#include "ui/quit_on_signals.h"

#include <windows.h>

#include <QCoreApplication>
#include <atomic>
#include <string_view>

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
std::atomic<bool> eventLoopServesSignals{false};
std::atomic<HANDLE> shutDownEvent{nullptr};

constexpr std::string_view kEndingMessage =
    "corvane: quit requested from the console during start-up: ending at once\n";

bool EndsTheProcessOnReturn(DWORD signal) {
    return signal == CTRL_CLOSE_EVENT || signal == CTRL_LOGOFF_EVENT ||
           signal == CTRL_SHUTDOWN_EVENT;
}

BOOL WINAPI OnConsoleSignal(DWORD signal) {
    if (!eventLoopServesSignals.load()) {
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), kEndingMessage.data(),
                  static_cast<DWORD>(kEndingMessage.size()), &written, nullptr);
        return FALSE;  // the system's default: the end of the process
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
    shutDownEvent.store(route_->shutDown);
    SetConsoleCtrlHandler(OnConsoleSignal, TRUE);
}

QuitOnSignals::~QuitOnSignals() {
    eventLoopServesSignals.store(false);
    if (route_->shutDown != nullptr) {
        SetEvent(route_->shutDown);
    }
    SetConsoleCtrlHandler(OnConsoleSignal, FALSE);
}

void QuitOnSignals::DeferToEventLoop() {
    eventLoopServesSignals.store(true);
}

}  // namespace corvane
