// Corvane's LIRC driver: a client of lircd, the infrared remote daemon, that makes
// any remote control LIRC knows a Corvane device. The element "lirc" of the device's
// device.xml says which remote and which lircd socket, and the attribute "lirc" of
// each button names its LIRC button. lircd tells presses and repeats; a button
// counts as released when its repeats stop.

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "corvane/driver.h"
#include "driver_config.h"
#include "library_folder.h"
#include "lirc_session.h"
#include "platform/log.h"

namespace {

using corvane::lirc::DriverConfig;
using corvane::lirc::LircSession;

// A driver library serves one device and its exports carry no context, so the
// library keeps its state here for the time it is loaded. Corvane injects no log
// into a driver: its messages go to standard error through a log of its own.
struct LircDriver {
    corvane::Log log{std::cerr};
    std::int32_t deviceIndex = 0;
    CorvaneEventCallback callback = nullptr;
    std::filesystem::path folder;
    std::optional<DriverConfig> config;
    std::unique_ptr<LircSession> session;

    // lircd has no way to keep a button from its other clients; the flags are only
    // remembered.
    std::mutex filterMutex;
    std::map<std::int32_t, bool> filters;
};

LircDriver& Driver() {
    static LircDriver driver;
    return driver;
}

void Tell(const std::string& message) {
    LircDriver& driver = Driver();
    driver.log.Write("lirc driver (" + driver.folder.filename().string() + "): " + message);
}

}  // namespace

extern "C" {

CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Initialise_Device(std::int32_t deviceIndex,
                                                              CorvaneEventCallback callback) {
    LircDriver& driver = Driver();
    driver.deviceIndex = deviceIndex;
    driver.callback = callback;
    driver.folder = corvane::drivers::LibraryFolderOf(reinterpret_cast<void*>(&Initialise_Device));
    std::string error;
    driver.config = corvane::lirc::ReadDriverConfig(driver.folder / "device.xml", error);
    if (!driver.config) {
        Tell(error);
        return 0;
    }
    for (const std::string& warning : driver.config->warnings) {
        Tell(warning);
    }
    return callback != nullptr ? 1 : 0;
}

CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Start_Device(void) {
    LircDriver& driver = Driver();
    if (driver.session) {
        return 1;
    }
    if (!driver.config || driver.callback == nullptr) {
        return 0;
    }
    const auto send = [&driver](const std::string& text) {
        driver.callback(static_cast<std::uint16_t>(driver.deviceIndex), text.c_str());
    };
    driver.session =
        std::make_unique<LircSession>(*driver.config, corvane::lirc::SessionServices{send, Tell});
    std::string error;
    if (!driver.session->Start(error)) {
        Tell(error);
        driver.session.reset();
        return 0;
    }
    return 1;
}

CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Stop_Device(void) {
    LircDriver& driver = Driver();
    if (driver.session) {
        driver.session->Stop();
        driver.session.reset();
    }
    return 1;
}

CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Filter_Button(std::int32_t buttonId,
                                                          std::uint8_t filtered) {
    LircDriver& driver = Driver();
    const std::lock_guard lock(driver.filterMutex);
    driver.filters[buttonId] = filtered != 0;
    return 1;
}

}  // extern "C"
