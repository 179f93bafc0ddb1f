#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "event_lines.h"

namespace corvane {
class Log;
}

namespace corvane::pipe {

// Reads lines from a named pipe of this process's own making on a thread of its own
// and hands each complete line to a handler. The pipe admits only the user running
// Corvane (OwnerOnlySecurity) and no client from another machine. A writer connects,
// writes lines and closes its end; several instances of the pipe wait for writers, so
// that one writer right after another (two `echo` lines of a batch file) finds one
// ready while the reader takes up the last. Each writer's lines are its own, whole, and
// its last line ends with it; only when more writers than instances are connected at
// once does one find the pipe busy (ERROR_PIPE_BUSY, and may wait with WaitNamedPipeW).
//
// The pipe is made as the first instance of its name: when the name is taken (by
// another copy of Corvane, or by any other program, of this or another user), Open
// refuses it instead of sharing the name.
//
// Lines are cut and checked by EventLines. Reading is overlapped, so Close ends the
// reader at once, also while it waits for a writer or for a writer's next bytes.
class EventPipe {
  public:
    using LineHandler = EventLines::LineHandler;

    // The instances of the pipe, and so the writers served at once.
    static constexpr std::size_t kInstances = 4;

    explicit EventPipe(Log& log) : log_(log) {}
    ~EventPipe() { Close(); }
    EventPipe(const EventPipe&) = delete;
    EventPipe& operator=(const EventPipe&) = delete;

    // Creates the pipe `name` (\\.\pipe\...) and starts reading. False, with the
    // reason in error, when the pipe cannot be made.
    bool Open(const std::wstring& name, LineHandler handler, std::string& error);

    // Stops the reader and waits for it: no handler call runs after this returns.
    void Close();

  private:
    static constexpr DWORD kBufferSize = 4096;

    // One instance of the pipe and the operation it waits for.
    struct Instance {
        enum class State { Connecting, Reading, Failed };
        HANDLE pipe = INVALID_HANDLE_VALUE;
        HANDLE done = nullptr;  // set when its overlapped operation ends
        OVERLAPPED operation{};
        State state = State::Failed;
        std::optional<EventLines> lines;  // the connected writer's
        std::array<char, kBufferSize> buffer{};
    };

    void ReadLoop();
    void Completed(Instance& instance);
    void Advance(Instance& instance, bool writerConnected);
    void EndWriter(Instance& instance);

    Log& log_;
    std::string name_;
    LineHandler handler_;
    HANDLE stop_ = nullptr;  // set by Close: the reader ends
    std::vector<std::unique_ptr<Instance>> instances_;
    std::thread reader_;
};

}  // namespace corvane::pipe
