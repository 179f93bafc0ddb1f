#pragma once

#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace corvane::drivers {

// What a driver library tells the user. Corvane lends a driver no log of its own, so
// the messages go to standard error through a log of the driver's, one line each
// with Corvane's prefix and the driver's ("lirc driver (remote): "), its control
// characters escaped: device names and paths come from outside.
class DriverMessages {
  public:
    explicit DriverMessages(std::ostream& out) : log_(out) {}

    DriverMessages(const DriverMessages&) = delete;
    DriverMessages& operator=(const DriverMessages&) = delete;

    // The driver's prefix, set when the library is initialised.
    void SetPrefix(std::string prefix);

    // Any thread.
    void Tell(std::string_view message);
    // Tells each distinct message only the first time.
    void TellOnce(const std::string& message);

    // The log itself, for parts that write whole lines of their own, without the
    // driver's prefix.
    Log& Plain() { return log_; }

  private:
    Log log_;
    std::mutex mutex_;
    std::string prefix_;
    std::set<std::string> told_;
};

}  // namespace corvane::drivers
