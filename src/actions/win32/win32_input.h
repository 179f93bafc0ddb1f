#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "actions/input_synthesis.h"

namespace corvane::win32 {

class InputCalls;

inline constexpr std::uint32_t kKeyEventKeyUp = 0x0002;  // KEYEVENTF_KEYUP
// The scan code sent with every event of the Alt key itself.
inline constexpr std::uint8_t kAltKeyScanCode = 0xB8;

// The flags and data of the one mouse_event call a mouse command makes.
struct MouseEventCall {
    std::uint32_t Flags = 0;
    std::uint32_t Data = 0;

    bool operator==(const MouseEventCall&) const = default;
};

// The call of the mouse command that command equals exactly; none for other texts.
std::optional<MouseEventCall> MouseEventCallFor(std::string_view command);

// Keys and mouse buttons through keybd_event and mouse_event. Each key event of a
// keyboard action (KeyboardEventSequence) is one keybd_event, down with flags 0 or
// up with KEYEVENTF_KEYUP, never an extended key. The key's scan code is mapped once
// before its first event, a modifier's at each of its events; every event of the Alt
// key itself carries scan code 0xB8.
class Win32Input final : public InputSynthesis {
  public:
    // calls must outlive this object.
    explicit Win32Input(InputCalls& calls) : calls_(calls) {}

    void SendKeyboardEvent(std::uint8_t key, bool alt, bool ctrl, bool shift, bool win,
                           std::int32_t choice) override;
    void SendMouseEvent(std::string_view command) override;

  private:
    InputCalls& calls_;
};

}  // namespace corvane::win32
