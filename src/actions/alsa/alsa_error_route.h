#pragma once

#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace corvane {

class Log;

// Sends the messages alsa-lib would print to standard error to the log instead, each
// cause (the place in alsa-lib and the error code) once per run: a machine without a
// sound card would otherwise get the same lines every time a mixer is opened.
//
// alsa-lib keeps one error handler for the whole process (snd_lib_error_set_handler),
// a plain C function that receives no user data, so the handler can only find this
// route through one process-wide pointer. This object owns that pointer: it installs
// itself on construction and restores alsa-lib's own handler on destruction. At most
// one may exist at a time; build it before any other ALSA use and let it outlive
// them. Messages may arrive from any thread.
class AlsaErrorRoute {
  public:
    explicit AlsaErrorRoute(Log& log);
    ~AlsaErrorRoute();
    AlsaErrorRoute(const AlsaErrorRoute&) = delete;
    AlsaErrorRoute& operator=(const AlsaErrorRoute&) = delete;

    // Logs message unless a message of the same cause was logged before.
    void Report(const std::string& cause, const std::string& message);

  private:
    Log& log_;
    std::mutex mutex_;
    std::set<std::string> reported_;
};

// Keeps the messages alsa-lib gives on this thread while it exists, instead of letting
// the route log them, so that the caller can say in one line of its own what went
// wrong (an attempt to open a card on a machine without one gives half a dozen), or
// pass them on when nothing did. Only messages that reach the route are kept: with no
// route installed alsa-lib prints them itself. Catches on one thread nest; the newest
// keeps the messages. Lives on the stack of one thread.
class AlsaMessageCatch {
  public:
    AlsaMessageCatch();
    ~AlsaMessageCatch();
    AlsaMessageCatch(const AlsaMessageCatch&) = delete;
    AlsaMessageCatch& operator=(const AlsaMessageCatch&) = delete;

    // The text of the first message kept, without alsa-lib's place in its code; empty
    // when none came.
    const std::string& First() const { return first_; }
    // Hands the messages kept to the route, as if they had not been caught, and forgets
    // them.
    void PassOn();

    // For alsa-lib's handler: keeps one message (see AlsaErrorRoute::Report).
    void Keep(std::string cause, std::string text, std::string message);

  private:
    static constexpr std::size_t kMostKept = 16;  // what one attempt may say, with room

    struct Kept {
        std::string cause;
        std::string message;
    };
    AlsaMessageCatch* outer_;  // the catch this one hides, if any
    std::string first_;
    std::vector<Kept> kept_;
};

}  // namespace corvane
