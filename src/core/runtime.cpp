#include "core/runtime.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/event_intake.h"
#include "store/discovery.h"

namespace corvane {

Runtime::Runtime(RuntimeServices services)
    : services_(std::move(services)),
      plugins_(),
      specialVariables_(services_.windows, plugins_),
      lookup_(variables_, specialVariables_),
      executor_(ExecutorServices{variables_, services_.system, services_.volume, *this, plugins_}),
      drivers_(services_.log) {}

Runtime::~Runtime() {
    Shutdown();
}

void Runtime::StartDevices() {
    catalogue_.Replace(LoadCatalogue(services_.folders, services_.log));

    std::vector<std::filesystem::path> clientNames;
    for (const TCVDevice& device : catalogue_.Snapshot()) {
        clientNames.emplace_back(device.ClientName);
    }
    drivers_.LoadDrivers(clientNames, static_cast<DriverEventSink&>(*this));
    SchedulePush();
}

void Runtime::StartPlugins() {
    plugins_.ClearPluginVariables();
    plugins_.LoadPlugins(services_.folders);
}

void Runtime::StopDrivers() {
    drivers_.UnloadDrivers();
}

void Runtime::StopPlugins() {
    plugins_.UnloadPlugins();
}

void Runtime::SchedulePush() {
    if (!pushPending_.exchange(true)) {
        services_.pushTimer.Start();
    }
}

void Runtime::RunFilterPush() {
    // Cleared first: a request made while the flags go out gives another push.
    pushPending_.store(false);
    drivers_.PushFilters(catalogue_);
}

void Runtime::SwitchProfile(std::size_t deviceIndex, std::int32_t profileIndex) {
    if (catalogue_.SwitchProfile(deviceIndex, profileIndex)) {
        SchedulePush();
    }
}

void Runtime::ChangeProfile(std::string_view deviceName, std::string_view profileCaption) {
    if (catalogue_.SwitchProfileByName(deviceName, profileCaption)) {
        SchedulePush();
    }
}

SaveSummary Runtime::SaveEditedConfiguration(const TArrayOfCVDevice& editingCopy) {
    return corvane::SaveEditedConfiguration(
        services_.folders, editingCopy,
        [this](TArrayOfCVDevice&& replacement) { catalogue_.Replace(std::move(replacement)); },
        [this] { SchedulePush(); });
}

void Runtime::HandleDriverEvent(std::uint16_t deviceIndex, const char* eventText) noexcept {
    // A failure raised by an action stops this event only: it never unwinds into the
    // library that reported it.
    try {
        const auto event = ParseEventText(eventText);
        if (!event) {
            return;
        }
        // The script is read where it stands in the catalogue's snapshot, which a save
        // cannot change under it; every condition is evaluated before any line runs.
        const std::optional<EventLines> found =
            FindEventLines(catalogue_, lookup_, deviceIndex, event->button, event->type);
        if (!found) {
            return;
        }
        for (const std::size_t line : found->lines) {
            executor_.ExecuteAction(found->Line(line), deviceIndex);
        }
    } catch (const std::exception& error) {
        ReportError("an action of device " + std::to_string(deviceIndex) +
                    " failed: " + error.what());
    } catch (...) {
        ReportError("an action of device " + std::to_string(deviceIndex) + " failed");
    }
}

void Runtime::ReportError(std::string_view what) noexcept {
    try {
        services_.log.Write(what);
    } catch (...) {
        // Nowhere left to report to.
    }
}

}  // namespace corvane
