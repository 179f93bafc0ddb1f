#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"

namespace corvane {

// How long the shutdown (stopping the driver libraries, the scripts still running and
// the plug-ins, all together) may take, and what happens once it has taken longer. A
// driver or plug-in that never returns must not keep the program from ending: a
// logout would wait for it.
struct ShutdownDeadline {
    // A few seconds: the end of a desktop session does not wait much longer.
    static constexpr std::chrono::milliseconds kDefaultLimit{4000};

    std::chrono::milliseconds limit = kDefaultLimit;
    // Called once, on a thread of its own, when the limit has passed before the
    // shutdown finished, with one text for each thing that has not finished (a driver
    // library or a plug-in, named). None: nothing happens past the limit.
    std::function<void(const std::vector<std::string>& unfinished)> expired = {};
};

// The deadline of the program itself: past the limit, each unfinished thing is said
// on log, beforeEnd runs (for what must not outlive the process, such as the claim
// that this instance runs), and the process ends at once with EXIT_FAILURE, leaving
// loaded the libraries that may still run: unloading them would pull their code from
// under their threads.
ShutdownDeadline EndProcessPastDeadline(
    Log& log, std::function<void()> beforeEnd,
    std::chrono::milliseconds limit = ShutdownDeadline::kDefaultLimit);

// Watches one shutdown from its construction to its destruction, which marks the end
// of the shutdown: past the deadline's limit, it asks unfinished for what has not
// finished and hands that to the deadline's expired, on a thread of its own.
class ShutdownWatch {
  public:
    ShutdownWatch(ShutdownDeadline deadline, std::function<std::vector<std::string>()> unfinished);
    // Ends the watch; waits for an expired handler that is running.
    ~ShutdownWatch();

    ShutdownWatch(const ShutdownWatch&) = delete;
    ShutdownWatch& operator=(const ShutdownWatch&) = delete;

  private:
    // A plain condition variable and flag: MinGW's libstdc++ 12 deadlocks at times
    // between a stop_token's request_stop and a condition_variable_any that waits on
    // it (the waiting thread hangs removing its stop callback).
    std::mutex mutex_;
    std::condition_variable finishedChanged_;
    bool finished_ = false;
    std::thread watch_;
};

}  // namespace corvane
