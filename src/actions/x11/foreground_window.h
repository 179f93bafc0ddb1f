#pragma once

#include "actions/x11/xlib_names.h"

namespace corvane::x11 {

struct Atoms;

// The window that has the keyboard focus (XGetInputFocus); 0 when the focus is
// None or follows the pointer.
XWindow FindFocusWindow(XDisplay* display);

// The window of the running window manager that proves it is running and follows
// the extended window manager hints (_NET_SUPPORTING_WM_CHECK on the root, naming a
// window that names itself); 0 when there is none, or the root's property was left
// behind by a window manager that has quit.
XWindow FindWindowManagerCheckWindow(XDisplay* display, const Atoms& atoms, XWindow root);

// True when a running window manager (as above) lists feature in _NET_SUPPORTED.
bool WindowManagerSupports(XDisplay* display, const Atoms& atoms, XWindow root, XAtom feature);

// The window the user works in: the window manager's _NET_ACTIVE_WINDOW when it
// provides one (0 there means no window, and so does a window that no longer exists,
// which some window managers leave there); without such a window manager, the window
// with the keyboard focus walked up to its top-level window. A window manager's own
// windows (its check window, an override-redirect or unmapped helper, the root) are
// never reported: the answer is 0 then.
XWindow FindForegroundWindow(XDisplay* display, const Atoms& atoms, XWindow root);

}  // namespace corvane::x11
