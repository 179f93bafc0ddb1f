#include "actions/x11/error_trap.h"

#include <X11/Xlib.h>

#include <mutex>

namespace corvane::x11 {
namespace {

// Xlib keeps one error handler and one I/O error handler for the whole process; this
// is the bookkeeping for sharing them between traps, and necessarily process-wide.
struct SharedHandlers {
    std::mutex mutex;
    int traps = 0;
    XErrorHandler previousError = nullptr;
    XIOErrorHandler previousIoError = nullptr;
};

SharedHandlers& Shared() {
    static SharedHandlers shared;
    return shared;
}

// Errors are handled on the thread that waits for the server's reply, which is the
// thread that holds the trap; so each thread knows its own traps.
thread_local ErrorTrap* innermostTrap = nullptr;

ErrorTrap* TrapFor(Display* display) {
    for (ErrorTrap* trap = innermostTrap; trap != nullptr; trap = trap->outer()) {
        if (trap->display() == display) {
            return trap;
        }
    }
    return nullptr;
}

int OnError(Display* display, XErrorEvent* event) {
    if (ErrorTrap* trap = TrapFor(display)) {
        trap->Record(event->error_code);
        return 0;
    }
    XErrorHandler previous = nullptr;
    {
        std::lock_guard lock(Shared().mutex);
        previous = Shared().previousError;
    }
    return previous != nullptr ? previous(display, event) : 0;
}

int OnIoError(Display* display) {
    if (TrapFor(display) != nullptr) {
        // Returning lets Xlib call the display's exit handler, which marks it lost.
        return 0;
    }
    XIOErrorHandler previous = nullptr;
    {
        std::lock_guard lock(Shared().mutex);
        previous = Shared().previousIoError;
    }
    return previous != nullptr ? previous(display) : 0;
}

}  // namespace

ErrorTrap::ErrorTrap(XDisplay* display) : display_(display), outer_(innermostTrap) {
    {
        std::lock_guard lock(Shared().mutex);
        if (Shared().traps++ == 0) {
            Shared().previousError = XSetErrorHandler(OnError);
            Shared().previousIoError = XSetIOErrorHandler(OnIoError);
        }
    }
    innermostTrap = this;
}

ErrorTrap::~ErrorTrap() {
    innermostTrap = outer_;
    std::lock_guard lock(Shared().mutex);
    if (--Shared().traps == 0) {
        XSetErrorHandler(Shared().previousError);
        XSetIOErrorHandler(Shared().previousIoError);
    }
}

bool ErrorTrap::Sync() {
    XSync(display_, False);
    const bool succeeded = errorCode_ == 0;
    errorCode_ = 0;
    return succeeded;
}

}  // namespace corvane::x11
