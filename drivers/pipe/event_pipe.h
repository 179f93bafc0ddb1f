#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace corvane {
class Log;
}

namespace corvane::pipe {

// Reads lines from a named pipe on a thread of its own and hands each complete line
// to a handler. Only the user running Corvane may write to the pipe: it is created
// with mode 0600, and an existing entry that is not a named pipe owned by that user
// (a regular file, a link, someone else's pipe) is refused and never followed.
//
// A line is an event text, which the handler passes on as a C string: a line holding
// a NUL byte, which would be cut short there, and a line longer than any event are
// dropped and told to the log.
class EventPipe {
  public:
    using LineHandler = std::function<void(std::string_view line)>;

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
    void TakeLines(std::string_view chunk);
    void TakeLine(std::string_view line);

    Log& log_;
    std::string path_;
    int pipeFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    LineHandler handler_;
    std::string pending_;
    bool discarding_ = false;
    std::thread reader_;
};

}  // namespace corvane::pipe
