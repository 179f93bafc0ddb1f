#pragma once

#include <mutex>
#include <set>
#include <string>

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

}  // namespace corvane
