// Corvane's keyboard driver for Windows: a keyboard, a remote control that Windows
// sees as a keyboard, or the media keys of a consumer-control device as a Corvane
// device. The element "keyboard" of the device's device.xml says which device by its
// vendor and product (and instance path); its buttons are virtual keys and consumer
// usages (button_ids.h). Filtered buttons are withheld from other programs by a
// low-level keyboard hook.
#include <memory>
#include <optional>
#include <string>

#include "driver_config.h"
#include "driver_frame.h"
#include "windows/keyboard_session.h"

namespace {

using corvane::drivers::DriverServices;

struct KeyboardDriver {
    static constexpr const char* kName = "keyboard driver";
    static constexpr bool kNamesDeviceFolder = true;
    using Config = corvane::keyboard::DriverConfig;
    using Session = corvane::keyboard::windows::KeyboardSession;

    static std::optional<Config> ReadConfig(const DriverServices& services, std::string& error) {
        std::optional<Config> config =
            corvane::keyboard::ReadDriverConfig(services.folder / "device.xml", error);
        if (config && config->buttons.empty()) {
            services.messages.Tell(
                "device.xml lists no button of this driver (virtual keys "
                "1 to 254, consumer usages from 65537 on)");
        }
        return config;
    }

    // Device paths come from the hardware: the messages' escaping matters here too.
    static std::unique_ptr<Session> Open(const Config& config, const DriverServices& services) {
        corvane::drivers::DriverMessages& messages = services.messages;
        return std::make_unique<Session>(
            config, corvane::keyboard::windows::SessionServices{
                        services.send,
                        [&messages](const std::string& message) { messages.Tell(message); }});
    }
};

}  // namespace

CORVANE_DRIVER_EXPORTS(KeyboardDriver);
