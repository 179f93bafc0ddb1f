#include "actions/x11/display_connection.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <type_traits>

#include "actions/x11/error_trap.h"

namespace corvane::x11 {

static_assert(std::is_same_v<XDisplay, Display>);
static_assert(std::is_same_v<XWindow, Window>);
static_assert(std::is_same_v<XAtom, Atom>);
static_assert(std::is_same_v<XKeySym, KeySym>);
static_assert(std::is_same_v<XKeyCode, KeyCode>);

std::unique_ptr<DisplayConnection> DisplayConnection::Open(const char* displayName) {
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr) {
        return nullptr;
    }
    std::unique_ptr<DisplayConnection> connection(new DisplayConnection(display));
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    bool hasXTest = false;
    {
        ErrorTrap trap(display);
        hasXTest = XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) == True;
        trap.Sync();
    }
    if (!hasXTest || connection->lost()) {
        return nullptr;
    }
    return connection;
}

DisplayConnection::DisplayConnection(XDisplay* display)
    : display_(display), root_(XDefaultRootWindow(display)) {
    XSetIOErrorExitHandler(display_, &DisplayConnection::OnConnectionLost, this);
}

DisplayConnection::~DisplayConnection() {
    ErrorTrap trap(display_);
    XCloseDisplay(display_);
}

void DisplayConnection::OnConnectionLost(XDisplay* /*display*/, void* connection) {
    // Returning, instead of exiting as Xlib does by default, leaves the display
    // unusable but the program running.
    static_cast<DisplayConnection*>(connection)->lost_.store(true);
}

}  // namespace corvane::x11
