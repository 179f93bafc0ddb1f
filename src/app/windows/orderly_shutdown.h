#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

namespace corvane {

// The program's shutdown steps, run once, and the word that they have finished, which
// other threads can wait for: the console's close handler must not return before the
// shutdown is done, since the system ends the process when it returns.
class OrderlyShutdown {
  public:
    // Throws std::runtime_error when the event that tells the end cannot be made.
    explicit OrderlyShutdown(std::function<void()> steps);
    ~OrderlyShutdown();

    OrderlyShutdown(const OrderlyShutdown&) = delete;
    OrderlyShutdown& operator=(const OrderlyShutdown&) = delete;

    // Runs the steps the first time; later calls do nothing. Main thread. The shutdown
    // counts as finished afterwards even when a step throws; the exception goes on to
    // the caller.
    void Run();

    // Waits until Run has finished. Any thread.
    void WaitUntilFinished() const;
    // Whether Run has begun. Any thread.
    bool Started() const { return started_.load(); }

  private:
    std::function<void()> steps_;
    std::atomic<bool> started_{false};
    HANDLE finished_;  // manual-reset event, set once the steps have run
};

}  // namespace corvane
