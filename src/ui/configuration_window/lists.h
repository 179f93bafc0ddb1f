#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/device_model.h"

namespace corvane {

// What one item of the button list stands for: a button and the event type whose
// script it edits. Button ID -1 matches no button.
struct TCVButtonIDAndType {
    std::int32_t ButtonID = -1;
    EventType Type = EventType::Pressed;

    friend bool operator==(const TCVButtonIDAndType&, const TCVButtonIDAndType&) = default;
};

struct ButtonListItem {
    std::string text;
    TCVButtonIDAndType entry;
};

// The items of the button list for a profile of the device, in button order: per
// button, its caption followed by " pressed", " unpressed" or " repeated" for each
// event type the device reports (for a device that reports all three: pressed,
// repeated, unpressed).
std::vector<ButtonListItem> ButtonListItems(TCVDeviceType type, const TCVProfile& profile);

// The chosen button: the first button of the device's current profile that carries the
// entry's ID. Null when there is none or the current profile does not exist.
TCVFilterDeviceButton* FindChosenButton(TCVDevice& device, const TCVButtonIDAndType& entry);
const TCVFilterDeviceButton* FindChosenButton(const TCVDevice& device,
                                              const TCVButtonIDAndType& entry);

// The text of an action line: one space, two spaces per level of indentation, then the
// caption.
std::string ActionLineText(const TCVAction& action);

}  // namespace corvane
