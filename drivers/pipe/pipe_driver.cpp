// Corvane's pipe driver: every line written to the device's pipe is a button event
// ("set|12", "unset|12", "repeat|12"), so any script, program or remote-control
// daemon can drive Corvane. Only the user running Corvane may write to the pipe:
//   Linux    the named pipe "events" in the user's private runtime folder
//            ($XDG_RUNTIME_DIR/corvane/<device folder name>/events, or
//            ~/.cache/corvane/<device folder name>/events, see PreparePipeFolder)
//   Windows  the named pipe \\.\pipe\corvane-<user name>-<device folder name>
// Start-up tells where. A pipe has nothing to withhold, so the filter flags change
// nothing.

#include <memory>
#include <optional>
#include <string>

#include "driver_frame.h"
#include "pipe_session.h"

namespace {

using corvane::drivers::DriverServices;
using corvane::pipe::PipeSession;

struct PipeDriver {
    static constexpr const char* kName = "pipe driver";
    static constexpr bool kNamesDeviceFolder = false;  // the messages name the pipe
    struct Config {};                                  // nothing to read from device.xml
    using Session = PipeSession;

    static std::optional<Config> ReadConfig(const DriverServices& /*services*/,
                                            std::string& /*error*/) {
        return Config{};
    }

    static std::unique_ptr<Session> Open(const Config& /*config*/, const DriverServices& services) {
        return std::make_unique<Session>(services.folder, services.send, services.messages);
    }
};

}  // namespace

CORVANE_DRIVER_EXPORTS(PipeDriver);
