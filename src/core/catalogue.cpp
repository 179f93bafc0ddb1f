#include "core/catalogue.h"

#include <algorithm>

namespace corvane {
namespace {

const TCVProfile* CurrentProfileOf(const TCVDevice& device) {
    if (device.CurrentProfile < 0 ||
        static_cast<std::size_t>(device.CurrentProfile) >= device.Profiles.size()) {
        return nullptr;
    }
    return &device.Profiles[static_cast<std::size_t>(device.CurrentProfile)];
}

}  // namespace

TArrayOfCVDevice Catalogue::Snapshot() const {
    std::lock_guard lock(mutex_);
    return devices_;
}

std::size_t Catalogue::DeviceCount() const {
    std::lock_guard lock(mutex_);
    return devices_.size();
}

void Catalogue::Replace(TArrayOfCVDevice devices) {
    {
        std::lock_guard lock(mutex_);
        devices_.swap(devices);
    }
    // The previous devices go with the argument, after the lock is let go.
}

bool Catalogue::CopyScript(std::uint16_t deviceIndex, std::uint16_t buttonId, EventType type,
                           TCVActionArray& script) const {
    std::lock_guard lock(mutex_);
    if (deviceIndex >= devices_.size()) {
        return false;
    }
    const TCVProfile* profile = CurrentProfileOf(devices_[deviceIndex]);
    if (profile == nullptr) {
        return false;
    }
    const auto button =
        std::ranges::find(profile->Buttons, std::int32_t{buttonId}, &TCVFilterDeviceButton::ID);
    if (button == profile->Buttons.end()) {
        return false;
    }
    script = ScriptFor(*button, type);
    return true;
}

bool Catalogue::SwitchProfile(std::size_t deviceIndex, std::int32_t profileIndex) {
    std::lock_guard lock(mutex_);
    if (deviceIndex >= devices_.size() || profileIndex < 0 ||
        static_cast<std::size_t>(profileIndex) >= devices_[deviceIndex].Profiles.size()) {
        return false;
    }
    devices_[deviceIndex].CurrentProfile = profileIndex;
    return true;
}

bool Catalogue::SwitchProfileByName(std::string_view deviceName, std::string_view profileCaption) {
    std::lock_guard lock(mutex_);
    const auto device = std::ranges::find(devices_, deviceName, &TCVDevice::Name);
    if (device == devices_.end()) {
        return false;
    }
    const auto profile = std::ranges::find(device->Profiles, profileCaption, &TCVProfile::Caption);
    if (profile == device->Profiles.end()) {
        return false;
    }
    device->CurrentProfile = static_cast<std::int32_t>(profile - device->Profiles.begin());
    return true;
}

std::vector<ButtonFilter> Catalogue::CurrentFilters(std::size_t deviceIndex) const {
    std::lock_guard lock(mutex_);
    std::vector<ButtonFilter> filters;
    if (deviceIndex >= devices_.size()) {
        return filters;
    }
    if (const TCVProfile* profile = CurrentProfileOf(devices_[deviceIndex])) {
        filters.reserve(profile->Buttons.size());
        for (const TCVFilterDeviceButton& button : profile->Buttons) {
            filters.push_back({button.ID, button.Filtered});
        }
    }
    return filters;
}

}  // namespace corvane
