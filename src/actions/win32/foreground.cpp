#include "actions/win32/foreground.h"

namespace corvane::win32 {

HWND CurrentWindow() {
    return GetForegroundWindow();
}

HWND FocusedControl() {
    const DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    const DWORD ownThread = GetCurrentThreadId();
    if (AttachThreadInput(ownThread, foregroundThread, TRUE) == FALSE) {
        return GetFocus();
    }
    const HWND focus = GetFocus();
    AttachThreadInput(ownThread, foregroundThread, FALSE);
    return focus;
}

}  // namespace corvane::win32
