#include "ui/configuration_window/lists.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace corvane {
namespace {

constexpr std::array kPressOnly{EventType::Pressed};
constexpr std::array kPressAndUnpress{EventType::Pressed, EventType::Unpressed};
constexpr std::array kPressAndRepeat{EventType::Pressed, EventType::Repeated};
constexpr std::array kPressRepeatUnpress{EventType::Pressed, EventType::Repeated,
                                         EventType::Unpressed};

std::span<const EventType> EventTypesOf(TCVDeviceType type) {
    switch (type) {
        case TCVDeviceType::PressOnly:
            return kPressOnly;
        case TCVDeviceType::PressAndRepeat:
            return kPressAndRepeat;
        case TCVDeviceType::PressRepeatUnpress:
            return kPressRepeatUnpress;
        case TCVDeviceType::PressAndUnpress:
            break;
    }
    return kPressAndUnpress;
}

std::string_view LabelOf(EventType type) {
    switch (type) {
        case EventType::Unpressed:
            return " unpressed";
        case EventType::Repeated:
            return " repeated";
        case EventType::Pressed:
            break;
    }
    return " pressed";
}

}  // namespace

std::vector<ButtonListItem> ButtonListItems(TCVDeviceType type, const TCVProfile& profile) {
    std::vector<ButtonListItem> items;
    for (const TCVFilterDeviceButton& button : profile.Buttons) {
        for (const EventType eventType : EventTypesOf(type)) {
            items.push_back(
                {button.Caption + std::string(LabelOf(eventType)), {button.ID, eventType}});
        }
    }
    return items;
}

const TCVFilterDeviceButton* FindChosenButton(const TCVDevice& device,
                                              const TCVButtonIDAndType& entry) {
    if (device.CurrentProfile < 0 ||
        static_cast<std::size_t>(device.CurrentProfile) >= device.Profiles.size()) {
        return nullptr;
    }
    const auto& buttons = device.Profiles[static_cast<std::size_t>(device.CurrentProfile)].Buttons;
    const auto found = std::ranges::find(buttons, entry.ButtonID, &TCVFilterDeviceButton::ID);
    return found == buttons.end() ? nullptr : &*found;
}

TCVFilterDeviceButton* FindChosenButton(TCVDevice& device, const TCVButtonIDAndType& entry) {
    const TCVFilterDeviceButton* found = FindChosenButton(std::as_const(device), entry);
    if (found == nullptr) {
        return nullptr;
    }
    // Found by reading, so that the table becomes this device's own only now.
    auto& buttons = device.Profiles[static_cast<std::size_t>(device.CurrentProfile)].Buttons;
    return &buttons[static_cast<std::size_t>(found - &std::as_const(buttons)[0])];
}

std::string ActionLineText(const TCVAction& action) {
    return std::string(1 + 2 * std::size_t{action.Indentation}, ' ') + action.Caption;
}

}  // namespace corvane
