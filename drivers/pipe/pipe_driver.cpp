// Corvane's pipe driver: every line written to the device's named pipe "events" is a
// button event ("set|12", "unset|12", "repeat|12"), so any script, program or
// remote-control daemon can drive Corvane. The pipe lives in the user's private
// runtime folder ($XDG_RUNTIME_DIR/corvane/<device folder name>/events, or
// ~/.cache/corvane/<device folder name>/events when that is not usable, see
// PreparePipeFolder); start-up tells where. A pipe has nothing to withhold, so the
// filter flags change nothing.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "driver_frame.h"
#include "event_pipe.h"
#include "pipe_location.h"
#include "platform/user_folders.h"

namespace {

using corvane::drivers::DriverMessages;
using corvane::drivers::DriverServices;

// Holds the device's pipe folder and reads its pipe from Start to Stop.
class PipeSession {
  public:
    PipeSession(std::filesystem::path deviceFolder,
                std::function<void(const std::string& text)> send, DriverMessages& messages)
        : deviceFolder_(std::move(deviceFolder)),
          send_(std::move(send)),
          messages_(messages),
          pipe_(messages.Plain()) {}

    bool Start(std::string& error) {
        std::unique_ptr<corvane::pipe::PipeFolder> folder =
            corvane::pipe::PreparePipeFolder(deviceFolder_, corvane::ProcessEnvironment(), error);
        if (!folder) {
            return false;
        }
        const std::filesystem::path path = folder->Path() / "events";
        if (!pipe_.Open(
                path, [this](std::string_view line) { send_(std::string(line)); }, error)) {
            error = path.string() + ": " + error;
            return false;
        }
        folder_ = std::move(folder);
        messages_.Tell("reading button events from " + path.string());
        return true;
    }

    void Stop() {
        pipe_.Close();
        folder_.reset();
    }

  private:
    std::filesystem::path deviceFolder_;
    std::function<void(const std::string& text)> send_;
    DriverMessages& messages_;
    std::unique_ptr<corvane::pipe::PipeFolder> folder_;  // held while started
    corvane::pipe::EventPipe pipe_;
};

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
