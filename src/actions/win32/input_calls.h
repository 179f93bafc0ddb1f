#pragma once

#include <cstdint>

namespace corvane::win32 {

// The user32 calls that put keys and mouse buttons into the system's input stream,
// one member each, so that the order and arguments of the calls can be checked
// without a desktop.
class InputCalls {
  public:
    virtual ~InputCalls() = default;

    // MapVirtualKeyA(virtualKey, 0): the key's scan code, 0 when it has none.
    virtual std::uint32_t MapVirtualKeyToScanCode(std::uint8_t virtualKey) = 0;
    // keybd_event(virtualKey, scanCode, flags, kCorvaneInjectedKeyMarker).
    virtual void KeybdEvent(std::uint8_t virtualKey, std::uint8_t scanCode,
                            std::uint32_t flags) = 0;
    // mouse_event(flags, 0, 0, data, 0): no pointer movement.
    virtual void MouseEvent(std::uint32_t flags, std::uint32_t data) = 0;
};

// The calls of user32 itself.
class User32InputCalls final : public InputCalls {
  public:
    std::uint32_t MapVirtualKeyToScanCode(std::uint8_t virtualKey) override;
    void KeybdEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) override;
    void MouseEvent(std::uint32_t flags, std::uint32_t data) override;
};

}  // namespace corvane::win32
