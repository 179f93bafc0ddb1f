// Corvane's evdev driver: makes any Linux input device (a remote control seen as a
// keyboard, media keys, extra mouse buttons, a game pad, a presenter) a Corvane device.
// The element "evdev" of the device's device.xml says which device; its buttons are
// the kernel's key codes. While a button is filtered, the device is grabbed and
// everything else is handed on through a clone, so only Corvane sees that button.
#include <memory>
#include <optional>
#include <string>

#include "driver_config.h"
#include "driver_frame.h"
#include "driver_session.h"

namespace {

using corvane::drivers::DriverServices;

struct EvdevDriver {
    static constexpr const char* kName = "evdev driver";
    static constexpr bool kNamesDeviceFolder = true;
    using Config = corvane::evdev::DriverConfig;
    using Session = corvane::evdev::DriverSession;

    static std::optional<Config> ReadConfig(const DriverServices& services, std::string& error) {
        return corvane::evdev::ReadDriverConfig(services.folder / "device.xml", error);
    }

    // Device names come from the hardware: the messages' escaping matters here too.
    static std::unique_ptr<Session> Open(const Config& config, const DriverServices& services) {
        corvane::drivers::DriverMessages& messages = services.messages;
        return std::make_unique<Session>(
            config, corvane::evdev::SessionServices{
                        services.send, [&messages](const std::string& message, bool once) {
                            if (once) {
                                messages.TellOnce(message);
                            } else {
                                messages.Tell(message);
                            }
                        }});
    }
};

}  // namespace

CORVANE_DRIVER_EXPORTS(EvdevDriver);
