#include "core/driver_host.h"

#include <string>
#include <system_error>

namespace corvane {

void DriverHost::LoadDrivers(const std::vector<std::filesystem::path>& clientNames) {
    drivers_.resize(clientNames.size());
    for (std::size_t i = 0; i < clientNames.size(); ++i) {
        TCVDeviceDriver& slot = drivers_[i];
        slot.DeviceIndex = static_cast<std::uint16_t>(i);
        std::error_code ignored;
        if (!std::filesystem::exists(clientNames[i], ignored)) {
            continue;
        }
        std::string error;
        slot.Handle = SharedLibrary::Open(clientNames[i], error);
        if (!slot.Handle) {
            log_.Write("driver library " + clientNames[i].string() + " not loaded: " + error);
            continue;
        }
        if (const auto initialise =
                slot.Handle->Export<CorvaneInitialiseDeviceFn>(CORVANE_EXPORT_INITIALISE_DEVICE)) {
            slot.Started = initialise(static_cast<std::int32_t>(i), callback_) != 0;
        }
        if (slot.Started) {
            if (const auto start =
                    slot.Handle->Export<CorvaneStartDeviceFn>(CORVANE_EXPORT_START_DEVICE)) {
                slot.Started = start() != 0;
            }
        }
    }
}

void DriverHost::PushFilters(const Catalogue& catalogue) const {
    for (const TCVDeviceDriver& slot : drivers_) {
        if (!slot.Started) {
            continue;
        }
        const auto filter =
            slot.Handle->Export<CorvaneFilterButtonFn>(CORVANE_EXPORT_FILTER_BUTTON);
        if (filter == nullptr) {
            continue;
        }
        // The flags are copied out first: the library may call back from inside
        // Filter_Button, and nothing may be locked then.
        for (const ButtonFilter& button : catalogue.CurrentFilters(slot.DeviceIndex)) {
            filter(button.id, button.filtered ? 1 : 0);
        }
    }
}

void DriverHost::UnloadDrivers() {
    for (TCVDeviceDriver& slot : drivers_) {
        if (slot.Started) {
            if (const auto stop =
                    slot.Handle->Export<CorvaneStopDeviceFn>(CORVANE_EXPORT_STOP_DEVICE)) {
                stop();
            }
            slot.Started = false;
        }
        slot.Handle.reset();
    }
    drivers_.clear();
}

}  // namespace corvane
