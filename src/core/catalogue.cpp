#include "core/catalogue.h"

#include <algorithm>

namespace corvane {
namespace {

bool IsProfileOf(const TCVDevice& device, std::int32_t profileIndex) {
    return profileIndex >= 0 && static_cast<std::size_t>(profileIndex) < device.Profiles.size();
}

}  // namespace

Catalogue::Catalogue(TArrayOfCVDevice devices) {
    Replace(std::move(devices));
}

TArrayOfCVDevice Catalogue::Snapshot() const {
    std::shared_ptr<const TArrayOfCVDevice> devices;
    std::vector<std::int32_t> currentProfiles;
    {
        std::lock_guard lock(mutex_);
        devices = devices_;
        currentProfiles = currentProfiles_;
    }
    TArrayOfCVDevice copy = *devices;
    for (std::size_t i = 0; i < copy.size(); ++i) {
        copy[i].CurrentProfile = currentProfiles[i];
    }
    return copy;
}

std::size_t Catalogue::DeviceCount() const {
    std::lock_guard lock(mutex_);
    return devices_->size();
}

void Catalogue::Replace(TArrayOfCVDevice devices, const std::vector<bool>& keepRunningProfile) {
    std::vector<std::int32_t> currentProfiles;
    currentProfiles.reserve(devices.size());
    for (const TCVDevice& device : devices) {
        currentProfiles.push_back(device.CurrentProfile);
    }
    auto replacement = std::make_shared<const TArrayOfCVDevice>(std::move(devices));
    {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < keepRunningProfile.size() && i < replacement->size(); ++i) {
            if (keepRunningProfile[i] && devices_ && i < devices_->size() &&
                (*devices_)[i].FolderName == (*replacement)[i].FolderName &&
                (*devices_)[i].Profiles.size() == (*replacement)[i].Profiles.size()) {
                currentProfiles[i] = currentProfiles_[i];
            }
        }
        devices_.swap(replacement);
        currentProfiles_.swap(currentProfiles);
    }
    // The previous devices go with the last event still running on them.
}

Catalogue::DeviceInService Catalogue::CurrentProfileOf(std::size_t deviceIndex) const {
    std::lock_guard lock(mutex_);
    if (deviceIndex >= devices_->size()) {
        return {};
    }
    const TCVDevice& device = (*devices_)[deviceIndex];
    const std::int32_t current = currentProfiles_[deviceIndex];
    if (!IsProfileOf(device, current)) {
        return {};
    }
    return {devices_, &device.Profiles[static_cast<std::size_t>(current)]};
}

bool Catalogue::FindScript(std::uint16_t deviceIndex, std::uint16_t buttonId, EventType type,
                           ScriptInService& found) const {
    DeviceInService device = CurrentProfileOf(deviceIndex);
    if (device.profile == nullptr) {
        return false;
    }
    const auto button = std::ranges::find(device.profile->Buttons, std::int32_t{buttonId},
                                          &TCVFilterDeviceButton::ID);
    if (button == device.profile->Buttons.end()) {
        return false;
    }
    found.script = &ScriptFor(*button, type);
    found.devices = std::move(device.devices);
    return true;
}

bool Catalogue::SwitchProfile(std::size_t deviceIndex, std::int32_t profileIndex) {
    std::lock_guard lock(mutex_);
    if (deviceIndex >= devices_->size() || !IsProfileOf((*devices_)[deviceIndex], profileIndex)) {
        return false;
    }
    currentProfiles_[deviceIndex] = profileIndex;
    return true;
}

bool Catalogue::SwitchProfileByName(std::string_view deviceName, std::string_view profileCaption) {
    std::lock_guard lock(mutex_);
    const auto device = std::ranges::find(*devices_, deviceName, &TCVDevice::Name);
    if (device == devices_->end()) {
        return false;
    }
    const auto profile = std::ranges::find(device->Profiles, profileCaption, &TCVProfile::Caption);
    if (profile == device->Profiles.end()) {
        return false;
    }
    currentProfiles_[static_cast<std::size_t>(device - devices_->begin())] =
        static_cast<std::int32_t>(profile - device->Profiles.begin());
    return true;
}

std::vector<ButtonFilter> Catalogue::CurrentFilters(std::size_t deviceIndex) const {
    const DeviceInService device = CurrentProfileOf(deviceIndex);
    std::vector<ButtonFilter> filters;
    if (device.profile != nullptr) {
        filters.reserve(device.profile->Buttons.size());
        for (const TCVFilterDeviceButton& button : device.profile->Buttons) {
            filters.push_back({button.ID, button.Filtered});
        }
    }
    return filters;
}

}  // namespace corvane
