#pragma once

#include <windows.h>

namespace corvane::win32 {

// The window the user works in: the foreground window; null when there is none.
HWND CurrentWindow();

// The control with the keyboard focus in the foreground window's thread. The calling
// thread's input is attached to that thread just for reading the focus, and detached
// again at once. Where attaching fails (the foreground window is the calling
// thread's own, or there is none), the calling thread's own focus.
HWND FocusedControl();

}  // namespace corvane::win32
