#pragma once

#include <cstdint>

namespace corvane {

// Commands to the foreground window and to the control that has the keyboard focus.
// Without a desktop that can be asked, every call does nothing.
class WindowControl {
  public:
    virtual ~WindowControl() = default;

    virtual void MinimizeCurrentWindow() = 0;
    virtual void MaximizeCurrentWindow() = 0;
    virtual void CloseCurrentWindow() = 0;

    // Sends one of the sendable messages (copy, cut, paste) to the focused control.
    virtual void SendToFocused(std::uint32_t messageId) = 0;
};

}  // namespace corvane
