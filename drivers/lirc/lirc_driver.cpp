// Corvane's LIRC driver: a client of lircd, the infrared remote daemon, or of another
// LIRC server, that makes any remote control LIRC knows a Corvane device. The element
// "lirc" of the device's device.xml says which remote and where the server is (a Unix
// socket, or a host and port over TCP), and the attribute "lirc" of each button names
// its LIRC button. lircd tells presses and repeats; a button counts as released when
// its repeats stop. lircd has no way to keep a button from its other clients, so the
// filter flags change nothing.

#include <memory>
#include <optional>
#include <string>

#include "driver_config.h"
#include "driver_frame.h"
#include "lirc_session.h"

namespace {

using corvane::drivers::DriverServices;

struct LircDriver {
    static constexpr const char* kName = "lirc driver";
    static constexpr bool kNamesDeviceFolder = true;
    using Config = corvane::lirc::DriverConfig;
    using Session = corvane::lirc::LircSession;

    static std::optional<Config> ReadConfig(const DriverServices& services, std::string& error) {
        std::optional<Config> config =
            corvane::lirc::ReadDriverConfig(services.folder / "device.xml", error);
        if (config) {
            for (const std::string& warning : config->warnings) {
                services.messages.Tell(warning);
            }
        }
        return config;
    }

    static std::unique_ptr<Session> Open(const Config& config, const DriverServices& services) {
        corvane::drivers::DriverMessages& messages = services.messages;
        return std::make_unique<Session>(
            config,
            corvane::lirc::SessionServices{services.send, [&messages](const std::string& message) {
                                               messages.Tell(message);
                                           }});
    }
};

}  // namespace

CORVANE_DRIVER_EXPORTS(LircDriver);
