#include "actions/x11/foreground_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "actions/x11/atoms.h"
#include "actions/x11/window_properties.h"

namespace corvane::x11 {
namespace {

// How deep below a top-level window the client window of a reparenting window
// manager is looked for.
constexpr int kClientSearchDepth = 3;

struct XFreeDeleter {
    void operator()(Window* windows) const { XFree(windows); }
};

struct TreeLinks {
    Window parent = None;
    std::vector<Window> children;
};

std::optional<TreeLinks> QueryTree(Display* display, Window window) {
    Window root = None;
    TreeLinks links;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &links.parent, &children, &count) == 0) {
        return std::nullopt;
    }
    const std::unique_ptr<Window, XFreeDeleter> owned(children);
    links.children.assign(children, children + count);
    return links;
}

// The window with WM_STATE (a client window, as a window manager marks it) within
// a few levels below top, searched level by level.
Window FindClientBelow(Display* display, const Atoms& atoms, Window top) {
    std::deque<std::pair<Window, int>> pending{{top, 0}};
    while (!pending.empty()) {
        const auto [window, depth] = pending.front();
        pending.pop_front();
        if (depth > 0 && HasProperty(display, window, atoms.wmState)) {
            return window;
        }
        if (depth < kClientSearchDepth) {
            if (std::optional<TreeLinks> links = QueryTree(display, window)) {
                for (const Window child : links->children) {
                    pending.emplace_back(child, depth + 1);
                }
            }
        }
    }
    return None;
}

bool Exists(Display* display, Window window) {
    XWindowAttributes attributes{};
    return window != None && XGetWindowAttributes(display, window, &attributes) != 0;
}

// A top-level window that a user can work in: mapped and not override-redirect
// (menus, tooltips and window managers' helper windows are override-redirect).
bool IsOrdinaryTopLevel(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.override_redirect == False && attributes.map_state == IsViewable;
}

Window FocusedTopLevel(Display* display, const Atoms& atoms, Window root, Window wmCheck) {
    const Window focus = FindFocusWindow(display);
    if (focus == None || focus == root) {
        return None;
    }
    // Walk up to the child of the root; the lowest window on the way that carries
    // WM_STATE is a client window of a window manager that does not say which window
    // is active.
    std::vector<Window> path{focus};
    while (true) {
        const std::optional<TreeLinks> links = QueryTree(display, path.back());
        if (!links || links->parent == None) {
            return None;
        }
        if (links->parent == root) {
            break;
        }
        path.push_back(links->parent);
    }
    const Window top = path.back();
    if (top == wmCheck) {
        return None;
    }
    for (const Window window : path) {
        if (HasProperty(display, window, atoms.wmState)) {
            return window;
        }
    }
    if (const Window client = FindClientBelow(display, atoms, top); client != None) {
        return client;
    }
    return IsOrdinaryTopLevel(display, top) ? top : None;
}

}  // namespace

XWindow FindFocusWindow(XDisplay* display) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == PointerRoot ? None : focus;
}

XWindow FindWindowManagerCheckWindow(XDisplay* display, const Atoms& atoms, XWindow root) {
    const std::optional<XId> check = ReadId(display, root, atoms.netSupportingWmCheck, XA_WINDOW);
    if (!check || *check == None) {
        return None;
    }
    const std::optional<XId> self = ReadId(display, *check, atoms.netSupportingWmCheck, XA_WINDOW);
    return self && *self == *check ? *check : None;
}

bool WindowManagerSupports(XDisplay* display, const Atoms& atoms, XWindow root, XAtom feature) {
    if (FindWindowManagerCheckWindow(display, atoms, root) == None) {
        return false;
    }
    const std::optional<std::vector<XId>> supported =
        ReadIdList(display, root, atoms.netSupported, XA_ATOM);
    return supported && std::ranges::find(*supported, feature) != supported->end();
}

XWindow FindForegroundWindow(XDisplay* display, const Atoms& atoms, XWindow root) {
    const Window wmCheck = FindWindowManagerCheckWindow(display, atoms, root);
    if (wmCheck != None) {
        const std::optional<std::vector<XId>> supported =
            ReadIdList(display, root, atoms.netSupported, XA_ATOM);
        if (supported && std::ranges::find(*supported, atoms.netActiveWindow) != supported->end()) {
            const Window active =
                ReadId(display, root, atoms.netActiveWindow, XA_WINDOW).value_or(None);
            // Some window managers leave the property naming a window that has gone.
            return active == root || active == wmCheck || !Exists(display, active) ? None : active;
        }
    }
    return FocusedTopLevel(display, atoms, root, wmCheck);
}

}  // namespace corvane::x11
