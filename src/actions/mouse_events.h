#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

enum class MouseButton : std::uint8_t { Left, Right, Middle, X1, X2 };

// What a mouse command does: press or release a button, or turn the wheel one notch
// away from the user (up) or towards the user (down).
struct MouseEvent {
    enum class Kind : std::uint8_t { Press, Release, WheelUp, WheelDown };
    Kind kind;
    MouseButton button;  // the button pressed or released; Left for the wheel

    bool operator==(const MouseEvent&) const = default;
};

// The event of the mouse command that command equals exactly; none for any other text.
std::optional<MouseEvent> MouseEventFor(std::string_view command);

}  // namespace corvane
