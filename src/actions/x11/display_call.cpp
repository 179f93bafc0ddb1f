#include "actions/x11/display_call.h"

#include <X11/Xlib.h>

namespace corvane::x11 {

DisplayCall::DisplayCall(std::mutex& mutex, DisplayConnection* connection)
    : lock_(mutex), connection_(connection) {
    if (connection_ == nullptr || connection_->lost()) {
        return;
    }
    trap_.emplace(connection_->display());
    ReadPendingEvents();
}

DisplayCall::~DisplayCall() {
    if (!trap_) {
        return;
    }
    if (waitAtEnd_) {
        trap_->Sync();
    } else {
        XFlush(connection_->display());
    }
}

XDisplay* DisplayCall::display() const {
    return trap_ && !connection_->lost() ? connection_->display() : nullptr;
}

void DisplayCall::ReadPendingEvents() {
    // No event is selected, but the server sends every client MappingNotify; the
    // keyboard's tells the key sender to read the mapping again.
    Display* display = connection_->display();
    while (!connection_->lost() && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);
            keyboardMappingChanged_ =
                keyboardMappingChanged_ || event.xmapping.request == MappingKeyboard;
        }
    }
}

}  // namespace corvane::x11
