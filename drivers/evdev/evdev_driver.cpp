// Corvane's evdev driver: makes any Linux input device (a remote control seen as a
// keyboard, media keys, extra mouse buttons, a game pad, a presenter) a Corvane device.
// The element "evdev" of the device's device.xml says which device; its buttons are
// the kernel's key codes. While a button is filtered, the device is grabbed and
// everything else is handed on through a clone, so only Corvane sees that button.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "corvane/driver.h"
#include "driver_config.h"
#include "driver_session.h"
#include "library_folder.h"
#include "platform/log.h"

namespace {

using corvane::evdev::DriverConfig;
using corvane::evdev::DriverSession;

// A driver library serves one device and its exports carry no context, so the
// library keeps its state here for the time it is loaded.
struct EvdevDriver {
    corvane::Log log{std::cerr};
    std::int32_t deviceIndex = 0;
    CorvaneEventCallback callback = nullptr;
    std::filesystem::path folder;
    std::optional<DriverConfig> config;
    std::unique_ptr<DriverSession> session;

    std::mutex tellMutex;
    std::set<std::string> told;
};

EvdevDriver& Driver() {
    static EvdevDriver driver;
    return driver;
}

// Messages go to standard error through a log of the driver's own: a driver library
// has no access to Corvane's. Device names come from the hardware, so the log's
// escaping matters here too.
void Tell(const std::string& message, bool once) {
    EvdevDriver& driver = Driver();
    {
        const std::lock_guard lock(driver.tellMutex);
        if (once && !driver.told.insert(message).second) {
            return;
        }
    }
    driver.log.Write("evdev driver (" + driver.folder.filename().string() + "): " + message);
}

}  // namespace

extern "C" {

CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Initialise_Device(std::int32_t deviceIndex,
                                                              CorvaneEventCallback callback) {
    EvdevDriver& driver = Driver();
    driver.deviceIndex = deviceIndex;
    driver.callback = callback;
    driver.folder = corvane::drivers::LibraryFolderOf(reinterpret_cast<void*>(&Initialise_Device));
    std::string error;
    driver.config = corvane::evdev::ReadDriverConfig(driver.folder / "device.xml", error);
    if (!driver.config) {
        Tell(error, true);
    }
    return driver.config && callback != nullptr ? 1 : 0;
}

CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Start_Device(void) {
    EvdevDriver& driver = Driver();
    if (!driver.config || driver.session) {
        return driver.session ? 1 : 0;
    }
    const auto send = [&driver](const std::string& text) {
        driver.callback(static_cast<std::uint16_t>(driver.deviceIndex), text.c_str());
    };
    driver.session = std::make_unique<DriverSession>(*driver.config,
                                                     corvane::evdev::SessionServices{send, Tell});
    std::string error;
    if (!driver.session->Start(error)) {
        Tell(error, true);
        driver.session.reset();
        return 0;
    }
    return 1;
}

CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Stop_Device(void) {
    EvdevDriver& driver = Driver();
    if (driver.session) {
        driver.session->Stop();
        driver.session.reset();
    }
    return 1;
}

CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Filter_Button(std::int32_t buttonId,
                                                          std::uint8_t filtered) {
    EvdevDriver& driver = Driver();
    if (driver.session) {
        driver.session->SetFiltered(buttonId, filtered != 0);
    }
    return 1;
}

}  // extern "C"
