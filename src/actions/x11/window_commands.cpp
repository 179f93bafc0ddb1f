#include "actions/x11/window_commands.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <array>

#include "actions/x11/atoms.h"
#include "actions/x11/foreground_window.h"
#include "actions/x11/window_properties.h"

namespace corvane::x11 {
namespace {

// _NET_WM_STATE's action that adds the named states.
constexpr long kStateAdd = 1;
// Source indication of requests to the window manager: a direct user action.
constexpr long kSourceUser = 2;

void SendClientMessage(Display* display, Window target, Window window, Atom type,
                       const std::array<long, 5>& data, long eventMask) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    std::ranges::copy(data, event.xclient.data.l);
    XSendEvent(display, target, False, eventMask, &event);
}

int ScreenOf(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.screen == nullptr) {
        return XDefaultScreen(display);
    }
    return XScreenNumberOfScreen(attributes.screen);
}

}  // namespace

void MinimizeWindow(XDisplay* display, XWindow window) {
    XIconifyWindow(display, window, ScreenOf(display, window));
}

void MaximizeWindow(XDisplay* display, const Atoms& atoms, XWindow root, XWindow window) {
    SendClientMessage(display, root, window, atoms.netWmState,
                      {kStateAdd, static_cast<long>(atoms.netWmStateMaximizedVert),
                       static_cast<long>(atoms.netWmStateMaximizedHorz), kSourceUser, 0},
                      SubstructureRedirectMask | SubstructureNotifyMask);
}

void CloseWindow(XDisplay* display, const Atoms& atoms, XWindow root, XWindow window) {
    if (WindowManagerSupports(display, atoms, root, atoms.netCloseWindow)) {
        SendClientMessage(display, root, window, atoms.netCloseWindow,
                          {CurrentTime, kSourceUser, 0, 0, 0},
                          SubstructureRedirectMask | SubstructureNotifyMask);
        return;
    }
    const std::optional<std::vector<XId>> protocols =
        ReadIdList(display, window, atoms.wmProtocols, XA_ATOM);
    if (protocols && std::ranges::find(*protocols, atoms.wmDeleteWindow) != protocols->end()) {
        SendClientMessage(display, window, window, atoms.wmProtocols,
                          {static_cast<long>(atoms.wmDeleteWindow), CurrentTime, 0, 0, 0},
                          NoEventMask);
    }
}

}  // namespace corvane::x11
