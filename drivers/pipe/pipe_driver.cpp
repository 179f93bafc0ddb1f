// Corvane's pipe driver: every line written to the named pipe "events" in the
// device's folder is a button event ("set|12", "unset|12", "repeat|12"), so any
// script, program or remote-control daemon can drive Corvane.
#include <dlfcn.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <string>

#include "corvane/driver.h"
#include "event_pipe.h"

namespace {

// A driver library serves one device and its exports carry no context, so the
// library keeps its state here for the time it is loaded.
struct PipeDevice {
    std::int32_t deviceIndex = 0;
    CorvaneEventCallback callback = nullptr;
    corvane::pipe::EventPipe pipe;
    std::mutex filterMutex;
    std::map<std::int32_t, bool> filters;  // nothing to withhold for a pipe; kept for asking
};

PipeDevice& Device() {
    static PipeDevice device;
    return device;
}

// The folder this library was loaded from: the device's folder.
std::filesystem::path LibraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Initialise_Device), &info) == 0 ||
        info.dli_fname == nullptr) {
        return {};
    }
    return std::filesystem::path(info.dli_fname).parent_path();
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
    const std::filesystem::path path = LibraryFolder() / "events";
    std::string error;
    const bool opened = device.pipe.Open(
        path,
        [&device](std::string_view line) {
            const std::string text(line);
            device.callback(static_cast<std::uint16_t>(device.deviceIndex), text.c_str());
        },
        error);
    if (!opened) {
        std::cerr << "Corvane pipe driver: " << path.string() << ": " << error << '\n';
    }
    return opened ? 1 : 0;
}

CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Stop_Device(void) {
    Device().pipe.Close();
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
