#include "actions/x11/mouse_buttons.h"

#include "actions/mouse_events.h"

namespace corvane::x11 {
namespace {

unsigned PointerButton(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return 1;
        case MouseButton::Middle:
            return 2;
        case MouseButton::Right:
            return 3;
        case MouseButton::X1:
            return 8;
        case MouseButton::X2:
            return 9;
    }
    return 0;
}

}  // namespace

std::optional<ButtonEvent> ButtonEventFor(std::string_view command) {
    const std::optional<MouseEvent> event = MouseEventFor(command);
    if (!event) {
        return std::nullopt;
    }
    switch (event->kind) {
        case MouseEvent::Kind::Press:
            return ButtonEvent{PointerButton(event->button), ButtonEvent::Kind::Press};
        case MouseEvent::Kind::Release:
            return ButtonEvent{PointerButton(event->button), ButtonEvent::Kind::Release};
        case MouseEvent::Kind::WheelUp:
            return ButtonEvent{4, ButtonEvent::Kind::Click};
        case MouseEvent::Kind::WheelDown:
            return ButtonEvent{5, ButtonEvent::Kind::Click};
    }
    return std::nullopt;
}

}  // namespace corvane::x11
