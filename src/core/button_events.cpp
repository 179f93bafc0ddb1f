#include "core/button_events.h"

namespace corvane {

std::optional<PressedButton> PressSelection::Choose(TCVDeviceType deviceType,
                                                    std::uint16_t deviceIndex, std::uint16_t button,
                                                    EventType type) {
    std::optional<std::uint16_t>& lastPress = LastPressOf(deviceIndex);
    switch (type) {
        case EventType::Pressed:
            lastPress = button;
            return PressedButton{button, EventType::Pressed};
        case EventType::Unpressed: {
            const bool sameButton = lastPress == button;
            if (sameButton) {
                lastPress.reset();
            }
            if (sameButton && deviceType == TCVDeviceType::PressRepeatUnpress) {
                return PressedButton{button, EventType::Unpressed};
            }
            return std::nullopt;
        }
        case EventType::Repeated:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::uint16_t>& PressSelection::LastPressOf(std::uint16_t deviceIndex) {
    for (LastPress& last : lastPresses_) {
        if (last.deviceIndex == deviceIndex) {
            return last.button;
        }
    }
    lastPresses_.push_back({deviceIndex, std::nullopt});
    return lastPresses_.back().button;
}

}  // namespace corvane
