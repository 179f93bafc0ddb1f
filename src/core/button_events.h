#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "store/device_model.h"

namespace corvane {

// Hears of every button event that a driver reports and the runtime understood, before
// its script runs.
class ButtonEventObserver {
  public:
    virtual ~ButtonEventObserver() = default;
    // Called on the driver's thread, once per event; must be quick and must not throw.
    virtual void ButtonEvent(std::uint16_t deviceIndex, std::uint16_t button,
                             EventType type) noexcept = 0;
};

// A button with the event type whose script it stands for.
struct PressedButton {
    std::uint16_t button = 0;
    EventType type = EventType::Pressed;

    friend bool operator==(const PressedButton&, const PressedButton&) = default;
};

// Which button a user means by pressing it on the device: a press means that button's
// "pressed" script. On a device that reports pressed, repeated and unpressed events, a
// release means the button's "unpressed" script when the user pressed and released it
// with no other press in between; repeats mean nothing, nor does any other release.
// Fed the events of every device in the order they came.
class PressSelection {
  public:
    std::optional<PressedButton> Choose(TCVDeviceType deviceType, std::uint16_t deviceIndex,
                                        std::uint16_t button, EventType type);

  private:
    struct LastPress {
        std::uint16_t deviceIndex;
        std::optional<std::uint16_t> button;  // none once released
    };
    std::optional<std::uint16_t>& LastPressOf(std::uint16_t deviceIndex);

    std::vector<LastPress> lastPresses_;  // one per device that has reported a press
};

}  // namespace corvane
