#pragma once

#include <linux/input.h>

#include <optional>

// Button ids of evdev devices are the kernel's key and button codes (KEY_VOLUMEUP 115,
// BTN_SIDE 275). A wheel step has no code of its own; these ids, above every key code,
// stand for one step in each direction.
namespace corvane::evdev {

inline constexpr int kWheelUp = 0x1000;     // 4096: REL_WHEEL, positive
inline constexpr int kWheelDown = 0x1001;   // 4097: REL_WHEEL, negative
inline constexpr int kWheelRight = 0x1002;  // 4098: REL_HWHEEL, positive
inline constexpr int kWheelLeft = 0x1003;   // 4099: REL_HWHEEL, negative

// The button id of a wheel movement (REL_WHEEL, REL_HWHEEL or their high-resolution
// companions) with a non-zero value; nothing for any other event.
inline std::optional<int> WheelButton(const input_event& event) {
    if (event.type != EV_REL || event.value == 0) {
        return std::nullopt;
    }
    const bool positive = event.value > 0;
    switch (event.code) {
        case REL_WHEEL:
        case REL_WHEEL_HI_RES:
            return positive ? kWheelUp : kWheelDown;
        case REL_HWHEEL:
        case REL_HWHEEL_HI_RES:
            return positive ? kWheelRight : kWheelLeft;
        default:
            return std::nullopt;
    }
}

// True for the low-resolution wheel events, which count whole steps; their
// high-resolution companions (120 units a step) arrive in the same frame.
inline bool CountsWheelSteps(const input_event& event) {
    return event.type == EV_REL && (event.code == REL_WHEEL || event.code == REL_HWHEEL);
}

}  // namespace corvane::evdev
