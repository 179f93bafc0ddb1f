#include "core/runtime.h"

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/event_intake.h"
#include "store/discovery.h"
#include "store/save_recovery.h"

namespace corvane {
namespace {

// How an error names the line that raised it.
std::string FailedAction(const TCVAction* line) {
    return line != nullptr ? "action \"" + std::string(line->Caption) + "\" failed: "
                           : std::string("failed: ");
}

}  // namespace

Runtime::Runtime(RuntimeServices services)
    : services_(std::move(services)),
      plugins_(),
      specialVariables_(services_.windows, plugins_),
      lookup_(variables_, specialVariables_),
      executor_(ExecutorServices{variables_, services_.system, services_.volume, *this, plugins_}),
      drivers_(services_.log, services_.folders.DeviceFolders()) {}

Runtime::~Runtime() {
    Shutdown();
}

void Runtime::StartDevices() {
    FinishInterruptedSave(services_.folders, services_.log);
    TArrayOfCVDevice devices = LoadCatalogue(services_.folders, services_.log);
    KeepDeviceNames(devices);
    catalogue_.Replace(std::move(devices));
    TArrayOfCVDevice loaded = catalogue_.Snapshot();

    std::vector<std::filesystem::path> clientNames;
    for (const TCVDevice& device : loaded) {
        clientNames.emplace_back(device.ClientName);
    }
    ReadProfileFiles(std::move(loaded));
    drivers_.LoadDrivers(clientNames, static_cast<DriverEventSink&>(*this));
    SchedulePush();
}

// Without this, the first save would build and compare the document of every profile,
// which takes a while for a large catalogue; read beforehand, in the background, the
// first save writes at once only what changed.
void Runtime::ReadProfileFiles(TArrayOfCVDevice devices) {
    EndReadingProfileFiles(ReaderEnd::StopEarly);
    const std::lock_guard lock(profileFilesReaderMutex_);
    profileFilesReader_ = std::jthread([this, devices = std::move(devices)](std::stop_token stop) {
        try {
            RememberProfileFiles(services_.folders, devices, savedProfileFiles_, stop);
        } catch (...) {
            // Out of memory: the save compares what was not read.
        }
    });
}

void Runtime::EndReadingProfileFiles(ReaderEnd end) {
    const std::lock_guard lock(profileFilesReaderMutex_);
    if (profileFilesReader_.joinable()) {
        if (end == ReaderEnd::StopEarly) {
            profileFilesReader_.request_stop();
        }
        profileFilesReader_.join();
    }
}

void Runtime::StartPlugins() {
    plugins_.ClearPluginVariables();
    plugins_.LoadPlugins(services_.folders);
    // The user hears of plug-ins that are of no use, here and in the event log window.
    for (const std::shared_ptr<TCVPlugin>& plugin : *plugins_.Plugins()) {
        if (!plugin->Loaded()) {
            const std::string refused = plugin->LoadError();
            services_.log.Write("plug-in " + plugin->FileName() + " not loaded" +
                                (refused.empty() ? "" : ": " + refused));
        } else if (!plugin->Started()) {
            services_.log.Write("plug-in " + plugin->FileName() + " did not start");
        }
    }
}

void Runtime::StopDrivers() {
    WatchShutdown();
    drivers_.UnloadDrivers();
}

void Runtime::StopPlugins() {
    WatchShutdown();
    plugins_.UnloadPlugins();
    shutdownWatch_.reset();
}

void Runtime::WatchShutdown() {
    if (!shutdownWatched_) {
        shutdownWatched_ = true;
        shutdownWatch_.emplace(services_.shutdownDeadline, [this] { return Unfinished(); });
    }
}

std::vector<std::string> Runtime::Unfinished() const {
    std::vector<std::string> unfinished = drivers_.Unfinished();
    for (std::string& plugin : plugins_.Unfinished()) {
        unfinished.push_back(std::move(plugin));
    }
    return unfinished;
}

void Runtime::SchedulePush() {
    if (!pushPending_.exchange(true)) {
        services_.pushTimer.Start();
    }
}

void Runtime::RunFilterPush() {
    // Cleared first: a request made while the flags go out gives another push.
    pushPending_.store(false);
    drivers_.PushFilters(catalogue_, services_.quitRequest);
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

SaveSummary Runtime::SaveEditedConfiguration(const TArrayOfCVDevice& editingCopy,
                                             const std::vector<bool>& keepRunningProfile) {
    // What the reader notes must not be older than what this save writes.
    EndReadingProfileFiles(ReaderEnd::Finish);
    return corvane::SaveEditedConfiguration(
        services_.folders, editingCopy,
        [this, &keepRunningProfile](TArrayOfCVDevice&& replacement) {
            KeepDeviceNames(replacement);
            catalogue_.Replace(std::move(replacement), keepRunningProfile);
        },
        [this] { SchedulePush(); }, SaveOptions{.savedFiles = &savedProfileFiles_});
}

void Runtime::HandleDriverEvent(std::uint16_t deviceIndex, const char* eventText) noexcept {
    // Recording is decided once per event, with a single relaxed load: while no one
    // reads the event log, an event costs what it cost without one.
    EventLog* const eventLog = services_.eventLog;
    if (eventLog == nullptr || !eventLog->Recording()) {
        RunEvent(deviceIndex, eventText, nullptr);
        return;
    }
    try {
        EventRecord record;
        record.time = std::chrono::system_clock::now();
        record.deviceIndex = deviceIndex;
        record.eventText = eventText;
        RunEvent(deviceIndex, eventText, &record);
        eventLog->Add(std::move(record));
    } catch (...) {
        // Out of memory for the record: the event has run; the log misses it.
    }
}

void Runtime::RunEvent(std::uint16_t deviceIndex, const char* eventText, EventRecord* record) {
    // A failure raised by an action stops this event only: it never unwinds into the
    // library that reported it.
    const TCVAction* running = nullptr;
    try {
        const auto event = ParseEventText(eventText);
        if (!event) {
            if (record != nullptr) {
                record->deviceName = DeviceName(deviceIndex);
                record->errors.emplace_back("event text not understood");
            }
            return;
        }
        if (services_.buttonEvents != nullptr) {
            services_.buttonEvents->ButtonEvent(deviceIndex, event->button, event->type);
        }
        // The script is read where it stands in the catalogue's snapshot, which a save
        // cannot change under it; every condition is evaluated before any line runs.
        std::optional<EventLines> found =
            FindEventLines(catalogue_, lookup_, deviceIndex, event->button, event->type);
        if (record != nullptr) {
            record->type = event->type;
            if (!found) {
                record->deviceName = DeviceName(deviceIndex);
                record->errors.push_back(deviceIndex < catalogue_.DeviceCount()
                                             ? "no button " + std::to_string(event->button) +
                                                   " in the current profile"
                                             : "no device " + std::to_string(deviceIndex));
            }
        }
        if (!found) {
            return;
        }
        // A record keeps the script and its lines, so that it can name them when shown.
        const ScriptInService* script = &found->script;
        const std::vector<std::size_t>* lines = &found->lines;
        if (record != nullptr) {
            record->script = std::move(found->script);
            record->lines = std::move(found->lines);
            script = &record->script;
            lines = &record->lines;
        }
        for (const std::size_t line : *lines) {
            running = &(*script->script)[line];
            if (record != nullptr) {
                ++record->linesRun;
            }
            executor_.ExecuteAction(*running, deviceIndex);
        }
    } catch (const std::exception& error) {
        ReportError("an action of device " + std::to_string(deviceIndex) +
                    " failed: " + error.what());
        if (record != nullptr) {
            record->errors.push_back(FailedAction(running) + error.what());
        }
    } catch (...) {
        ReportError("an action of device " + std::to_string(deviceIndex) + " failed");
        if (record != nullptr) {
            record->errors.push_back(FailedAction(running) + "unknown failure");
        }
    }
}

std::string Runtime::DeviceName(std::uint16_t deviceIndex) const {
    const std::lock_guard lock(deviceNamesMutex_);
    return deviceIndex < deviceNames_.size() ? deviceNames_[deviceIndex] : std::string();
}

void Runtime::KeepDeviceNames(const TArrayOfCVDevice& devices) {
    std::vector<std::string> names;
    names.reserve(devices.size());
    for (const TCVDevice& device : devices) {
        names.push_back(device.Name);
    }
    const std::lock_guard lock(deviceNamesMutex_);
    deviceNames_.swap(names);
}

void Runtime::ReportError(std::string_view what) noexcept {
    try {
        services_.log.Write(what);
    } catch (...) {
        // Nowhere left to report to.
    }
}

}  // namespace corvane
