#include "actions/win32/win32_window_control.h"

#include <windows.h>

#include <algorithm>

#include "actions/sendable_messages.h"
#include "actions/win32/foreground.h"

namespace corvane::win32 {
namespace {

// Sends message with both parameters 0 and waits for it to be handled, at most
// timeoutMs, and not at all when the window's thread is hung.
void SendAndWait(HWND window, UINT message, std::uint32_t timeoutMs) {
    if (window == nullptr) {
        return;
    }
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, message, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, timeoutMs, &result);
}

}  // namespace

void Win32WindowControl::MinimizeCurrentWindow() {
    if (const HWND window = CurrentWindow()) {
        ShowWindow(window, SW_MINIMIZE);
    }
}

void Win32WindowControl::MaximizeCurrentWindow() {
    if (const HWND window = CurrentWindow()) {
        ShowWindow(window, SW_SHOWMAXIMIZED);
    }
}

void Win32WindowControl::CloseCurrentWindow() {
    SendAndWait(CurrentWindow(), WM_DESTROY, sendTimeoutMs_);
}

void Win32WindowControl::SendToFocused(std::uint32_t messageId) {
    const bool sendable = std::ranges::any_of(
        SendableMessages, [messageId](const auto& row) { return row.MessageId == messageId; });
    if (!sendable) {
        return;
    }
    SendAndWait(FocusedControl(), messageId, sendTimeoutMs_);
}

}  // namespace corvane::win32
