#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/catalogue.h"
#include "core/driver_callback.h"
#include "core/quit_request.h"
#include "platform/dynamic_library.h"
#include "platform/log.h"

namespace corvane {

// One slot of the driver table; slot i serves device i of the catalogue.
struct TCVDeviceDriver {
    std::unique_ptr<DynamicLibrary> Handle;  // null when no library is loaded
    std::uint16_t DeviceIndex = 0;
    bool Initialised = false;  // Initialise_Device succeeded: the library has the callback
    bool Started = false;      // Initialise_Device and Start_Device succeeded
};
using TArrayOfCVDeviceDriver = std::vector<TCVDeviceDriver>;

// Loads, starts, feeds and stops the driver libraries. Main thread only; the
// libraries report their events through DriverCallback, which this host routes to
// the sink given to LoadDrivers until it unloads them.
class DriverHost {
  public:
    // A library is loaded only when no other user may have put it there or changed it
    // (CheckTrustedLibrary), up to the one of libraryFolders (the Devices folders) that
    // holds it.
    explicit DriverHost(Log& log, std::vector<std::filesystem::path> libraryFolders = {})
        : log_(log), libraryFolders_(std::move(libraryFolders)) {}
    ~DriverHost() { UnloadDrivers(); }

    DriverHost(const DriverHost&) = delete;
    DriverHost& operator=(const DriverHost&) = delete;

    // Routes the libraries' events to sink, then builds one slot per device
    // (clientNames holds each device's library path, in catalogue order, read as
    // DriverLibraryPath reads it: "pipe.dll" loads pipe.so on Linux) and loads,
    // initialises and starts each library. A library that is missing, does not load
    // or does not start leaves its device without a driver. Once per run; again only
    // after UnloadDrivers.
    void LoadDrivers(const std::vector<std::filesystem::path>& clientNames, DriverEventSink& sink);

    // Sends the filter flag of every button of each device's current profile to every
    // started library that exports Filter_Button. Stops before any call once quit, when
    // given, is requested: a slow library must not hold up the end of the program.
    void PushFilters(const Catalogue& catalogue, QuitRequest* quit = nullptr) const;

    // Stops every started library; then stops routing events to the sink, waiting for
    // the events it is handling; then unloads every library whose threads have ended.
    // A library that may still run threads of its own stays loaded until the process
    // ends, with one message in the log: one that was initialised but did not start
    // (the contract gives it no Stop_Device), one whose Stop_Device is missing or
    // failed, and one that called the callback while or after its Stop_Device returned
    // (or is calling it still). The table empties.
    void UnloadDrivers();

    const TArrayOfCVDeviceDriver& Drivers() const { return drivers_; }

    // What keeps UnloadDrivers from finishing, one text each: the library whose
    // Stop_Device has not returned, and each library with an event still running. Any
    // thread, also while UnloadDrivers runs.
    std::vector<std::string> Unfinished() const;

  private:
    Log& log_;
    const std::vector<std::filesystem::path> libraryFolders_;
    DriverCallbackRoute route_;
    TArrayOfCVDeviceDriver drivers_;
    // For Unfinished, which other threads ask: the library of each slot (empty for
    // none) and the slot whose Stop_Device runs.
    mutable std::mutex progressMutex_;
    std::vector<std::string> libraryNames_;
    std::optional<std::size_t> stopping_;
};

}  // namespace corvane
