// Corvane's pipe driver: every line written to the device's named pipe "events" is a
// button event ("set|12", "unset|12", "repeat|12"), so any script, program or
// remote-control daemon can drive Corvane. The pipe lives in the user's private
// runtime folder ($XDG_RUNTIME_DIR/corvane/<device folder name>/events, or
// ~/.cache/corvane/<device folder name>/events when that is not usable, see
// PreparePipeFolder); start-up tells where.

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "corvane/driver.h"
#include "event_pipe.h"
#include "library_folder.h"
#include "pipe_location.h"
#include "platform/log.h"

namespace {

// A driver library serves one device and its exports carry no context, so the
// library keeps its state here for the time it is loaded. Corvane injects no log
// into a driver: its messages go to standard error through a log of its own, one
// line each with Corvane's prefix.
struct PipeDevice {
    corvane::Log log{std::cerr};
    std::int32_t deviceIndex = 0;
    CorvaneEventCallback callback = nullptr;
    std::unique_ptr<corvane::pipe::PipeFolder> folder;  // held while started
    corvane::pipe::EventPipe pipe{log};
    std::mutex filterMutex;
    std::map<std::int32_t, bool> filters;  // nothing to withhold for a pipe; kept for asking
};

PipeDevice& Device() {
    static PipeDevice device;
    return device;
}

}  // namespace

extern "C" {

CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Initialise_Device(std::int32_t deviceIndex,
                                                              CorvaneEventCallback callback) {
    PipeDevice& device = Device();
    device.deviceIndex = deviceIndex;
    device.callback = callback;
    return callback != nullptr ? 1 : 0;
}

CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Start_Device(void) {
    PipeDevice& device = Device();
    std::string error;
    std::unique_ptr<corvane::pipe::PipeFolder> folder = corvane::pipe::PreparePipeFolder(
        corvane::drivers::LibraryFolderOf(reinterpret_cast<void*>(&Initialise_Device)),
        corvane::ProcessEnvironment(), error);
    if (!folder) {
        device.log.Write("pipe driver: " + error);
        return 0;
    }
    const std::filesystem::path path = folder->Path() / "events";
    const bool opened = device.pipe.Open(
        path,
        [&device](std::string_view line) {
            const std::string text(line);
            device.callback(static_cast<std::uint16_t>(device.deviceIndex), text.c_str());
        },
        error);
    if (!opened) {
        device.log.Write("pipe driver: " + path.string() + ": " + error);
        return 0;
    }
    device.folder = std::move(folder);
    device.log.Write("pipe driver: reading button events from " + path.string());
    return 1;
}

CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Stop_Device(void) {
    PipeDevice& device = Device();
    device.pipe.Close();
    device.folder.reset();
    return 1;
}

CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Filter_Button(std::int32_t buttonId,
                                                          std::uint8_t filtered) {
    PipeDevice& device = Device();
    std::lock_guard lock(device.filterMutex);
    device.filters[buttonId] = filtered != 0;
    return 1;
}

}  // extern "C"
