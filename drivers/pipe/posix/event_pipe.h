#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "event_lines.h"

namespace corvane {
class Log;
}

namespace corvane::pipe {

// Reads lines from a named pipe on a thread of its own and hands each complete line
// to a handler. Only the user running Corvane may write to the pipe: it is created
// with mode 0600, and an existing entry that is not a named pipe owned by that user
// (a regular file, a link, someone else's pipe) is refused and never followed.
//
// Lines are cut and checked by EventLines. The pipe is opened for reading and
// writing, so it never reports the end of a writer: a line that one writer leaves
// unfinished goes on with the next one's bytes.
class EventPipe {
  public:
    using LineHandler = EventLines::LineHandler;

    explicit EventPipe(Log& log) : log_(log) {}
    ~EventPipe() { Close(); }
    EventPipe(const EventPipe&) = delete;
    EventPipe& operator=(const EventPipe&) = delete;

    // Creates or checks the pipe and starts reading. False, with the reason in
    // error, when the pipe cannot be used.
    bool Open(const std::filesystem::path& path, LineHandler handler, std::string& error);

    // Stops the reader and waits for it: no handler call runs after this returns.
    void Close();

  private:
    void ReadLoop();

    Log& log_;
    int pipeFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::optional<EventLines> lines_;  // while open
    std::thread reader_;
};

}  // namespace corvane::pipe
