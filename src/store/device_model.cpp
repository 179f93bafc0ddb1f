#include "store/device_model.h"

#include <algorithm>

namespace corvane {

std::string_view EventTypeText(EventType type) {
    switch (type) {
        case EventType::Pressed:
            return "pressed";
        case EventType::Unpressed:
            return "unpressed";
        case EventType::Repeated:
            return "repeated";
    }
    return "";
}

TCVActionArray& ScriptFor(TCVFilterDeviceButton& button, EventType type) {
    switch (type) {
        case EventType::Unpressed:
            return button.UnpressedActions;
        case EventType::Repeated:
            return button.RepeatedActions;
        case EventType::Pressed:
            break;
    }
    return button.PressedActions;
}

const TCVActionArray& ScriptFor(const TCVFilterDeviceButton& button, EventType type) {
    return ScriptFor(const_cast<TCVFilterDeviceButton&>(button), type);
}

void CopyDeviceArray(const TArrayOfCVDevice& source, TArrayOfCVDevice& destination) {
    destination = source;
}

void CopyDevice(TCVDevice& destination, const TCVDevice& source) {
    destination = source;
}

void CopyProfile(const TCVProfile& source, TCVProfile& destination) {
    destination = source;
}

void ForgetSavedLoadFailures(TArrayOfCVDevice& devices) {
    for (TCVDevice& device : devices) {
        for (TCVProfile& profile : device.Profiles) {
            if (profile.LoadFailure != nullptr && !profile.Unread()) {
                profile.LoadFailure = nullptr;
            }
        }
    }
}

void CopyButtonTable(const TArrayOfCVFilterDeviceButton& source,
                     TArrayOfCVFilterDeviceButton& destination) {
    destination = source;
}

TCVFilterDeviceButton& AppendTemplateButton(TCVDevice& device) {
    return device.ButtonTemplate.emplace_back();
}

TCVProfile& AppendEmptyProfile(TCVDevice& device) {
    return device.Profiles.emplace_back();
}

void SeedProfileButtons(const TCVDevice& device, TCVProfile& profile) {
    profile.Buttons.clear();
    profile.Buttons.reserve(device.ButtonTemplate.size());
    for (const TCVFilterDeviceButton& button : device.ButtonTemplate) {
        profile.Buttons.push_back(TCVFilterDeviceButton{
            button.Caption, button.ID, button.Image, button.Filtered, {}, {}, {}});
    }
}

void ClampCurrentProfile(TCVDevice& device) {
    const auto count = static_cast<std::int32_t>(device.Profiles.size());
    device.CurrentProfile = count == 0 ? 0 : std::clamp(device.CurrentProfile, 0, count - 1);
}

}  // namespace corvane
