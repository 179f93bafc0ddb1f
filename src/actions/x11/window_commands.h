#pragma once

#include "actions/x11/xlib_names.h"

namespace corvane::x11 {

struct Atoms;

// Asks the window manager to iconify the window (ICCCM WM_CHANGE_STATE).
void MinimizeWindow(XDisplay* display, XWindow window);

// Asks the window manager to maximise the window vertically and horizontally
// (_NET_WM_STATE).
void MaximizeWindow(XDisplay* display, const Atoms& atoms, XWindow root, XWindow window);

// Closes the window through the window manager (_NET_CLOSE_WINDOW) when it offers
// that; otherwise asks the window itself to close (WM_DELETE_WINDOW) when it takes
// part in that protocol. A window that does neither is left alone.
void CloseWindow(XDisplay* display, const Atoms& atoms, XWindow root, XWindow window);

}  // namespace corvane::x11
