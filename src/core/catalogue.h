#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "store/device_model.h"

namespace corvane {

// The filter flag of one button, as the driver library receives it.
struct ButtonFilter {
    std::int32_t id;
    bool filtered;
};

// A script in service. It stays valid, unchanged, for as long as this is held, even
// when a save replaces the catalogue meanwhile.
struct ScriptInService {
    std::shared_ptr<const TArrayOfCVDevice> devices;  // keeps the script alive
    const TCVActionArray* script = nullptr;
};

// The device catalogue in service, shared by the main thread and the threads of
// driver callbacks. The devices are an immutable snapshot, replaced whole by a save;
// only the current profile of each device changes in place. The lock is held only to
// take the snapshot or to switch or swap, never while scripts run or libraries are
// called, so a script never sees a half-changed catalogue and a library that calls
// back from inside a call never deadlocks.
class Catalogue {
  public:
    explicit Catalogue(TArrayOfCVDevice devices = {});

    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    // A copy of every device with its current profile, for the tray menu and the
    // configuration window. It shares the button tables with the catalogue until they
    // are changed, so it costs little.
    TArrayOfCVDevice Snapshot() const;
    std::size_t DeviceCount() const;

    // Puts the devices into service in one step, with their current profiles; except
    // that a device marked in keepRunningProfile keeps the profile it runs with at that
    // moment, when the device in service at its place has the same folder and as many
    // profiles (a switch from the tray or a script made while a save ran stays).
    void Replace(TArrayOfCVDevice devices, const std::vector<bool>& keepRunningProfile = {});

    // The script of the first button numbered buttonId in the device's current profile.
    // False when the device, its current profile or the button is not found. An ID
    // outside 0..65535 never matches.
    bool FindScript(std::uint16_t deviceIndex, std::uint16_t buttonId, EventType type,
                    ScriptInService& found) const;

    // Makes profileIndex the device's current profile. False (and nothing changes) when
    // either index is outside the catalogue.
    bool SwitchProfile(std::size_t deviceIndex, std::int32_t profileIndex);

    // Switches the first device named deviceName to its first profile captioned
    // profileCaption, both compared exactly. False when either is not found.
    bool SwitchProfileByName(std::string_view deviceName, std::string_view profileCaption);

    // The flags of every button of the device's current profile, in button order.
    std::vector<ButtonFilter> CurrentFilters(std::size_t deviceIndex) const;

  private:
    // The snapshot and the current profile of one device, read together.
    struct DeviceInService {
        std::shared_ptr<const TArrayOfCVDevice> devices;
        const TCVProfile* profile = nullptr;
    };
    DeviceInService CurrentProfileOf(std::size_t deviceIndex) const;

    mutable std::mutex mutex_;
    std::shared_ptr<const TArrayOfCVDevice> devices_;
    std::vector<std::int32_t> currentProfiles_;  // one per device of devices_
};

}  // namespace corvane
