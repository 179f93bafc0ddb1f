#pragma once

#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

namespace corvane {

// Also receives every message written to a Log, as written, without the prefix.
class LogSink {
  public:
    virtual ~LogSink() = default;
    // Any thread; must not throw.
    virtual void Keep(std::string_view message) noexcept = 0;
};

// The one place where messages for the user go: problems with files, libraries,
// launches and the system. Each message becomes exactly one line with the program's
// prefix; lines from different threads never interleave. Control characters in a
// message (a newline in a folder name, say) are written escaped, so a name read
// from outside cannot forge a line of its own.
class Log {
  public:
    // A sink, when given, keeps every message too (for the program's own log window).
    explicit Log(std::ostream& out, LogSink* sink = nullptr) : out_(out), sink_(sink) {}

    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Write(std::string_view message);

  private:
    std::mutex mutex_;
    std::ostream& out_;
    LogSink* sink_;
};

// `text` with every control character shown as an escape: "\n", "\t", "\r",
// otherwise "\xNN".
std::string EscapeControlCharacters(std::string_view text);

}  // namespace corvane
