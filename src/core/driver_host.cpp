#include "core/driver_host.h"

#include <string>
#include <system_error>

#include "core/driver_library_path.h"
#include "platform/path_text.h"
#include "platform/trusted_path.h"

namespace corvane {
namespace {

// Stops a started library. Why it may still run threads of its own afterwards, or
// nothing when it has stopped.
std::string StopStartedLibrary(const DynamicLibrary& library) {
    const auto stop = library.Export<CorvaneStopDeviceFn>(CORVANE_EXPORT_STOP_DEVICE);
    if (stop == nullptr) {
        return "it has no Stop_Device";
    }
    if (stop() == 0) {
        return "its Stop_Device failed";
    }
    return {};
}

}  // namespace

void DriverHost::LoadDrivers(const std::vector<std::filesystem::path>& clientNames,
                             DriverEventSink& sink) {
    // Events may arrive from the moment a library is initialised.
    route_.Open(sink);
    drivers_.resize(clientNames.size());
    {
        const std::lock_guard lock(progressMutex_);
        libraryNames_.assign(clientNames.size(), std::string());
    }
    for (std::size_t i = 0; i < clientNames.size(); ++i) {
        TCVDeviceDriver& slot = drivers_[i];
        slot.DeviceIndex = static_cast<std::uint16_t>(i);
        route_.ForgetStop(slot.DeviceIndex);
        const std::filesystem::path library = DriverLibraryPath(clientNames[i]);
        std::error_code ignored;
        if (!std::filesystem::exists(library, ignored)) {
            continue;
        }
        if (const std::string refused = CheckTrustedLibrary(library, libraryFolders_);
            !refused.empty()) {
            log_.Write("driver library " + PathText(library) + " not loaded: " + refused);
            continue;
        }
        std::string error;
        slot.Handle = DynamicLibrary::Open(library, error);
        if (!slot.Handle) {
            log_.Write("driver library " + PathText(library) + " not loaded: " + error);
            continue;
        }
        {
            const std::lock_guard lock(progressMutex_);
            libraryNames_[i] = PathText(library);
        }
        if (const auto initialise =
                slot.Handle->Export<CorvaneInitialiseDeviceFn>(CORVANE_EXPORT_INITIALISE_DEVICE)) {
            slot.Initialised = initialise(static_cast<std::int32_t>(i), DriverCallback) != 0;
        }
        slot.Started = slot.Initialised;
        if (slot.Started) {
            if (const auto start =
                    slot.Handle->Export<CorvaneStartDeviceFn>(CORVANE_EXPORT_START_DEVICE)) {
                slot.Started = start() != 0;
            }
        }
    }
}

void DriverHost::PushFilters(const Catalogue& catalogue, QuitRequest* quit) const {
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
            if (quit != nullptr && quit->Requested()) {
                return;
            }
            filter(button.id, button.filtered ? 1 : 0);
        }
    }
}

void DriverHost::UnloadDrivers() {
    // Why each library may still run threads of its own; empty for one that may go.
    std::vector<std::string> stillRunning(drivers_.size());
    for (std::size_t i = 0; i < drivers_.size(); ++i) {
        TCVDeviceDriver& slot = drivers_[i];
        if (slot.Started) {
            {
                const std::lock_guard lock(progressMutex_);
                stopping_ = i;
            }
            stillRunning[i] = StopStartedLibrary(*slot.Handle);
            {
                const std::lock_guard lock(progressMutex_);
                stopping_.reset();
            }
            if (stillRunning[i].empty()) {
                route_.MarkStopped(slot.DeviceIndex);
            }
            slot.Started = false;
        } else if (slot.Initialised) {
            stillRunning[i] = "it was initialised but did not start";
        }
    }
    // No event reaches the sink from here on, and none is still being handled there:
    // no call of a library's thread returns into a library unloaded below.
    route_.Close();
    for (std::size_t i = 0; i < drivers_.size(); ++i) {
        TCVDeviceDriver& slot = drivers_[i];
        // A library that said it had stopped, but whose threads called meanwhile or
        // are calling still, runs on: its late calls are answered and dropped.
        if (stillRunning[i].empty() && slot.Initialised &&
            route_.CalledAfterStop(slot.DeviceIndex)) {
            stillRunning[i] = "it called Corvane after its Stop_Device returned";
        }
        if (!stillRunning[i].empty()) {
            log_.Write("driver library " + PathText(slot.Handle->Path()) +
                       " stays loaded until exit: " + stillRunning[i] +
                       ", so it may still be running");
            slot.Handle->KeepLoadedUntilExit();
        }
        slot.Handle.reset();
    }
    drivers_.clear();
    const std::lock_guard lock(progressMutex_);
    libraryNames_.clear();
}

std::vector<std::string> DriverHost::Unfinished() const {
    const std::lock_guard lock(progressMutex_);
    std::vector<std::string> unfinished;
    if (stopping_) {
        unfinished.push_back("driver library " + libraryNames_[*stopping_] +
                             ": its Stop_Device has not returned");
    }
    for (std::size_t i = 0; i < libraryNames_.size(); ++i) {
        if (!libraryNames_[i].empty() && route_.Calling(static_cast<std::uint16_t>(i))) {
            unfinished.push_back("driver library " + libraryNames_[i] +
                                 ": the script of an event it reported is still running");
        }
    }
    return unfinished;
}

}  // namespace corvane
