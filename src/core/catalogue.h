#pragma once

#include <cstdint>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "store/device_model.h"

namespace corvane {

// The filter flag of one button, as the driver library receives it.
struct ButtonFilter {
    std::int32_t id;
    bool filtered;
};

// The device catalogue in service, shared by the main thread and the threads of
// driver callbacks. Every operation holds the lock only while it reads or changes
// the devices, never while it calls out, so a script never sees a half-changed
// catalogue and a library that calls back from inside a call never deadlocks.
class Catalogue {
  public:
    explicit Catalogue(TArrayOfCVDevice devices = {}) : devices_(std::move(devices)) {}

    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    // A deep copy of every device, for the tray menu and the configuration window.
    TArrayOfCVDevice Snapshot() const;
    std::size_t DeviceCount() const;

    // Puts the devices into service in one step.
    void Replace(TArrayOfCVDevice devices);

    // Copies the script of the first button numbered buttonId in the device's current
    // profile. False when the device, its current profile or the button is not found.
    // An ID outside 0..65535 never matches.
    bool CopyScript(std::uint16_t deviceIndex, std::uint16_t buttonId, EventType type,
                    TCVActionArray& script) const;

    // Makes profileIndex the device's current profile. False (and nothing changes) when
    // either index is outside the catalogue.
    bool SwitchProfile(std::size_t deviceIndex, std::int32_t profileIndex);

    // Switches the first device named deviceName to its first profile captioned
    // profileCaption, both compared exactly. False when either is not found.
    bool SwitchProfileByName(std::string_view deviceName, std::string_view profileCaption);

    // The flags of every button of the device's current profile, in button order.
    std::vector<ButtonFilter> CurrentFilters(std::size_t deviceIndex) const;

  private:
    mutable std::mutex mutex_;
    TArrayOfCVDevice devices_;
};

}  // namespace corvane
