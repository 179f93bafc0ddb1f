#include "pipe_session.h"

#include <string_view>
#include <utility>

#include "event_pipe.h"
#include "pipe_location.h"
#include "platform/user_folders.h"

namespace corvane::pipe {

// The folder of the device's pipe, held while the pipe "events" in it is read.
struct PipeSession::State {
    explicit State(Log& log) : pipe(log) {}
    std::unique_ptr<PipeFolder> folder;
    EventPipe pipe;
};

PipeSession::PipeSession(std::filesystem::path deviceFolder,
                         std::function<void(const std::string& text)> send,
                         drivers::DriverMessages& messages)
    : deviceFolder_(std::move(deviceFolder)), send_(std::move(send)), messages_(messages) {}

PipeSession::~PipeSession() {
    Stop();
}

bool PipeSession::Start(std::string& error) {
    auto state = std::make_unique<State>(messages_.Plain());
    state->folder = PreparePipeFolder(deviceFolder_, ProcessEnvironment(), error);
    if (!state->folder) {
        return false;
    }
    const std::filesystem::path path = state->folder->Path() / "events";
    if (!state->pipe.Open(
            path, [this](std::string_view line) { send_(std::string(line)); }, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    state_ = std::move(state);
    messages_.Tell("reading button events from " + path.string());
    return true;
}

void PipeSession::Stop() {
    state_.reset();
}

}  // namespace corvane::pipe
