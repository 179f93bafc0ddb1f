#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/catalogue.h"
#include "core/shared_library.h"
#include "corvane/driver.h"
#include "platform/log.h"

namespace corvane {

// One slot of the driver table; slot i serves device i of the catalogue.
struct TCVDeviceDriver {
    std::unique_ptr<SharedLibrary> Handle;  // null when no library is loaded
    std::uint16_t DeviceIndex = 0;
    bool Started = false;  // Initialise_Device and Start_Device succeeded
};
using TArrayOfCVDeviceDriver = std::vector<TCVDeviceDriver>;

// Loads, starts, feeds and stops the driver libraries. Main thread only; the
// libraries call back through the callback given at construction.
class DriverHost {
  public:
    DriverHost(CorvaneEventCallback callback, Log& log) : callback_(callback), log_(log) {}
    ~DriverHost() { UnloadDrivers(); }

    DriverHost(const DriverHost&) = delete;
    DriverHost& operator=(const DriverHost&) = delete;

    // Builds one slot per device (clientNames holds each device's library path, in
    // catalogue order) and loads, initialises and starts each library. A library that
    // is missing, does not load or does not start leaves its device without a driver.
    void LoadDrivers(const std::vector<std::filesystem::path>& clientNames);

    // Sends the filter flag of every button of each device's current profile to every
    // started library that exports Filter_Button.
    void PushFilters(const Catalogue& catalogue) const;

    // Stops every started library, then unloads every loaded one; the table empties.
    void UnloadDrivers();

    const TArrayOfCVDeviceDriver& Drivers() const { return drivers_; }

  private:
    CorvaneEventCallback callback_;
    Log& log_;
    TArrayOfCVDeviceDriver drivers_;
};

}  // namespace corvane
