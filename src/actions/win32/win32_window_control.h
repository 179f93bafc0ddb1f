#pragma once

#include <cstdint>

#include "actions/window_control.h"

namespace corvane::win32 {

// Window commands to the foreground window and clipboard messages to the control
// with the keyboard focus, through user32. Nothing is done when there is no such
// window.
//
// Closing sends WM_DESTROY (not WM_CLOSE, which a program may answer with a
// question). Both sending commands wait until the window's thread has handled the
// message, but no longer than sendTimeoutMs, and not at all for a thread that has
// stopped answering: a hung program must not hold up the script, which runs on the
// thread of a device's driver.
class Win32WindowControl final : public WindowControl {
  public:
    static constexpr std::uint32_t kDefaultSendTimeoutMs = 5000;

    explicit Win32WindowControl(std::uint32_t sendTimeoutMs = kDefaultSendTimeoutMs)
        : sendTimeoutMs_(sendTimeoutMs) {}

    void MinimizeCurrentWindow() override;
    void MaximizeCurrentWindow() override;
    void CloseCurrentWindow() override;
    // WM_COPY, WM_CUT or WM_PASTE; any other message is not sent.
    void SendToFocused(std::uint32_t messageId) override;

  private:
    const std::uint32_t sendTimeoutMs_;
};

}  // namespace corvane::win32
