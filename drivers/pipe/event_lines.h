#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace corvane {
class Log;
}

namespace corvane::pipe {

// Cuts the bytes written to the pipe into lines and hands each line on, the same on
// every system. A line ends at "\n"; a "\r" before it and blanks (spaces, tabs) at
// its end are not part of it, so "set|4 \r\n", which cmd's `echo set^|4 > pipe`
// writes, is the event "set|4".
//
// A line is an event text, which the handler passes on as a C string: a line holding
// a NUL byte, which would be cut short there, and a line longer than any event are
// dropped and told to the log, naming the pipe.
class EventLines {
  public:
    using LineHandler = std::function<void(std::string_view line)>;

    // Longer lines are not events; they are dropped up to their end.
    static constexpr std::size_t kMaxLineLength = 1024;

    EventLines(Log& log, std::string pipeName, LineHandler handler)
        : log_(log), pipeName_(std::move(pipeName)), handler_(std::move(handler)) {}

    // The next bytes read from the pipe, cut anywhere.
    void Take(std::string_view bytes);

    // The writer has closed its end: its last line ends here even without a "\n",
    // and the next writer starts a line of its own.
    void EndOfWriter();

  private:
    void TakeLine(std::string_view line);

    Log& log_;
    std::string pipeName_;
    LineHandler handler_;
    std::string pending_;
    bool discarding_ = false;
};

}  // namespace corvane::pipe
