#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "actions/system_actions.h"
#include "actions/window_queries.h"
#include "core/button_events.h"
#include "core/catalogue.h"
#include "core/driver_callback.h"
#include "core/driver_host.h"
#include "core/event_log.h"
#include "core/push_timer.h"
#include "core/quit_request.h"
#include "core/shutdown_deadline.h"
#include "core/special_variables.h"
#include "engine/executor.h"
#include "engine/variable_lookup.h"
#include "engine/variable_store.h"
#include "platform/configuration_folders.h"
#include "platform/log.h"
#include "plugins/plugin_host.h"
#include "store/save.h"
#include "store/store_error.h"

namespace corvane {

// What the runtime reaches outside itself.
struct RuntimeServices {
    // The Devices/ and Plugins/ folders read and the one saved to. A program folder
    // alone stands for its portable layout, everything beside the executable.
    ConfigurationFolders folders;
    SystemActions& system;
    VolumeActions& volume;
    WindowQueries& windows;
    PushTimer& pushTimer;  // brings the filter push onto the main thread
    Log& log;              // problems the user should hear of
    // Keeps each event, what it ran and what went wrong, while recording; none when null.
    EventLog* eventLog = nullptr;
    // Hears of each button event before its script runs; none when null.
    ButtonEventObserver* buttonEvents = nullptr;
    // Asked between the calls of a filter push, which stops once the program is to
    // end; never asked when null.
    QuitRequest* quitRequest = nullptr;
    // How long the shutdown may take, and what happens past that.
    ShutdownDeadline shutdownDeadline = {};
};

// The program's run-time state and its life: the device catalogue, the driver
// libraries, the variable store and the plug-ins, from start-up to shutdown.
//
// Threads: start-up, shutdown, the filter push and saving run on the main thread.
// Driver libraries report events on any thread, while the main thread saves, switches
// profiles or pushes flags; scripts see the catalogue and the variables only as a
// whole, never half-changed, and no lock is held while a script calls out.
class Runtime final : private DriverEventSink, private ProfileSwitching {
  public:
    explicit Runtime(RuntimeServices services);
    ~Runtime() override;

    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Start-up: the plug-ins first, then the devices. A driver library may report
    // events from the moment it is initialised, and their scripts must find the
    // plug-ins they call already there.
    void Start() {
        StartPlugins();
        StartDevices();
    }
    // The plug-in variables are cleared, and the plug-ins loaded and started.
    void StartPlugins();
    // Devices and their profiles are read, the driver libraries loaded and started, and
    // the first filter push scheduled. Meanwhile a thread of its own reads which profile
    // files hold their profiles already, for the first save.
    void StartDevices();

    // Shutdown: the driver libraries are stopped and unloaded first, the plug-ins
    // stopped and unloaded last; the desktop program removes its tray icon between
    // the two. Once StopDrivers returns, no event is being handled or will be: late
    // calls of the callback are answered and dropped. Later calls do nothing.
    // The shutdown's deadline runs from the start of StopDrivers to the end of
    // StopPlugins: past it, the deadline's handler hears what has not finished (see
    // Unfinished), while this thread still waits for it.
    void StopDrivers();
    void StopPlugins();
    void Shutdown() {
        EndReadingProfileFiles(ReaderEnd::StopEarly);
        StopDrivers();
        StopPlugins();
    }

    // Asks for one filter push on the main thread. Any thread; requests made before
    // the push runs give one push.
    void SchedulePush();
    // The filter push itself: every started library receives the filter flags of its
    // device's current profile. Main thread, when the push timer fires.
    void RunFilterPush();

    // Makes profileIndex the device's current profile and schedules a push. Indices
    // outside the catalogue or the device's profiles are ignored. Any thread.
    void SwitchProfile(std::size_t deviceIndex, std::int32_t profileIndex);

    // A copy of the catalogue, for the tray menu and the configuration window.
    TArrayOfCVDevice CatalogueSnapshot() const { return catalogue_.Snapshot(); }

    // Writes every profile of the editing copy, puts a copy of it into service and
    // schedules a push. Throws StoreError naming the file and the reason when a file
    // cannot be written; the catalogue is then unchanged. Any one thread at a time (the
    // configuration window saves on a thread of its own): what the last save wrote is
    // remembered here for the next.
    // A device marked in keepRunningProfile keeps the profile it runs with when the saved
    // devices go into service (see Catalogue::Replace).
    SaveSummary SaveEditedConfiguration(const TArrayOfCVDevice& editingCopy,
                                        const std::vector<bool>& keepRunningProfile = {});

    // What keeps the shutdown from finishing, one text each: the driver library whose
    // Stop_Device has not returned, the libraries whose events' scripts still run and
    // the plug-ins that have not returned from a call. Any thread.
    std::vector<std::string> Unfinished() const;

    // Runs one driver event text for a device, as the driver callback does. Any thread.
    void HandleDriverEvent(std::uint16_t deviceIndex, const char* eventText) noexcept override;

    const ConfigurationFolders& Folders() const { return services_.folders; }
    const TArrayOfCVDeviceDriver& Drivers() const { return drivers_.Drivers(); }
    VariableStore& Variables() { return variables_; }
    PluginHost& Plugins() { return plugins_; }

  private:
    void ChangeProfile(std::string_view deviceName, std::string_view profileCaption) override;
    // Starts the shutdown's deadline, the first time.
    void WatchShutdown();
    void ReportError(std::string_view what) noexcept;
    // Runs the event's lines; the record, when given, gets the lines that ran and the
    // errors.
    void RunEvent(std::uint16_t deviceIndex, const char* eventText, EventRecord* record);
    // The device's name as last put into service; empty when there is none.
    std::string DeviceName(std::uint16_t deviceIndex) const;
    void KeepDeviceNames(const TArrayOfCVDevice& devices);
    // Reading which profile files hold their profiles already, started with the devices:
    // a save waits for it to finish, a shutdown asks it to stop between files.
    enum class ReaderEnd { Finish, StopEarly };
    void ReadProfileFiles(TArrayOfCVDevice devices);
    void EndReadingProfileFiles(ReaderEnd end);

    RuntimeServices services_;
    VariableStore variables_;
    Catalogue catalogue_;
    PluginHost plugins_;
    SpecialVariables specialVariables_;
    VariableLookup lookup_;
    ActionExecutor executor_;
    DriverHost drivers_;
    std::atomic<bool> pushPending_{false};
    std::optional<ShutdownWatch> shutdownWatch_;  // from StopDrivers to the end of StopPlugins
    bool shutdownWatched_ = false;                // the deadline runs once
    // What the saves wrote, so that a save skips the profiles that did not change.
    SavedProfileFiles savedProfileFiles_;
    std::mutex profileFilesReaderMutex_;  // taken to start, stop or wait for the reader
    std::jthread profileFilesReader_;
    mutable std::mutex deviceNamesMutex_;
    std::vector<std::string> deviceNames_;  // for the event log, one per device
};

}  // namespace corvane
