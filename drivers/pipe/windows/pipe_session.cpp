#include "pipe_session.h"

#include <optional>
#include <string_view>
#include <utility>

#include "event_pipe.h"
#include "pipe_name.h"
#include "platform/path_text.h"

namespace corvane::pipe {

struct PipeSession::State {
    explicit State(Log& log) : pipe(log) {}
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
    const std::optional<std::wstring> user = CurrentUserName(error);
    if (!user) {
        return false;
    }
    const std::optional<std::wstring> name = DevicePipeName(*user, deviceFolder_, error);
    if (!name) {
        return false;
    }
    auto state = std::make_unique<State>(messages_.Plain());
    if (!state->pipe.Open(
            *name, [this](std::string_view line) { send_(std::string(line)); }, error)) {
        return false;
    }
    state_ = std::move(state);
    messages_.Tell("reading button events from " + PathText(std::filesystem::path(*name)));
    return true;
}

void PipeSession::Stop() {
    state_.reset();
}

}  // namespace corvane::pipe
