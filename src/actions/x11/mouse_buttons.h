#pragma once

#include <optional>
#include <string_view>

namespace corvane::x11 {

// What a mouse command does with an X pointer button: press it, release it, or
// both (a wheel notch is a press and a release of button 4 or 5).
struct ButtonEvent {
    enum class Kind { Press, Release, Click };
    unsigned button;
    Kind kind;
};

// The button event of a mouse command that equals one of the twelve exactly:
// left 1, middle 2, right 3, wheel up 4, wheel down 5, X button 1 8, X button 2 9.
std::optional<ButtonEvent> ButtonEventFor(std::string_view command);

}  // namespace corvane::x11
