#include "actions/uinput/kernel_mouse.h"

#include <linux/input-event-codes.h>

namespace corvane::uinput {
namespace {

std::uint16_t KernelButton(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return BTN_LEFT;
        case MouseButton::Right:
            return BTN_RIGHT;
        case MouseButton::Middle:
            return BTN_MIDDLE;
        case MouseButton::X1:
            return BTN_SIDE;
        case MouseButton::X2:
            return BTN_EXTRA;
    }
    return BTN_LEFT;
}

}  // namespace

KernelEvent KernelEventFor(MouseEvent event) {
    switch (event.kind) {
        case MouseEvent::Kind::Press:
            return {EV_KEY, KernelButton(event.button), 1};
        case MouseEvent::Kind::Release:
            return {EV_KEY, KernelButton(event.button), 0};
        case MouseEvent::Kind::WheelUp:
            return {EV_REL, REL_WHEEL, 1};
        case MouseEvent::Kind::WheelDown:
            return {EV_REL, REL_WHEEL, -1};
    }
    return {EV_REL, REL_WHEEL, 0};
}

std::array<std::uint16_t, 5> DeclaredMouseButtons() {
    return {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE, BTN_SIDE, BTN_EXTRA};
}

std::array<std::uint16_t, 3> DeclaredRelativeAxes() {
    return {REL_X, REL_Y, REL_WHEEL};
}

}  // namespace corvane::uinput
