#pragma once

#include <chrono>
#include <string>

#include "retry_delay.h"

namespace corvane::lirc {

// Keeps track of how the connection to lircd stands: what to tell the user, and how
// long to wait before the next attempt.
//
// A connection counts as made once it has brought a complete line or has lasted
// kSettled; only then is "connected" told. A peer that accepts and closes at once
// thus reads as one outage, told once, however often it is tried. The delay before
// the next attempt grows (see RetryDelay) after every failed attempt and after every
// connection that ended without a complete line, and starts again from the shortest
// once a connection brings a line.
class LinkStatus {
  public:
    static constexpr std::chrono::seconds kSettled{1};

    // `where` names lircd in the messages: "lircd at /var/run/lirc/lircd".
    explicit LinkStatus(std::string where) : where_(std::move(where)) {}

    // Each of these returns what to tell the user, or nothing (empty).

    // An attempt to connect failed for `reason`.
    std::string Unreachable(const std::string& reason);
    // A connection was made; nothing is told yet.
    void Connected() { made_ = false; }
    // The connection brought one or more complete lines.
    std::string LineArrived();
    // The connection has lasted kSettled without a line.
    std::string Lasted() { return Made(); }
    // Whether the current connection counts as made.
    bool MadeConnection() const { return made_; }
    // The connection ended for `reason`.
    std::string Ended(const std::string& reason);

    // How long to wait before the next attempt.
    std::chrono::milliseconds NextDelay() { return delay_.Next(); }

  private:
    enum class Told { Nothing, Waiting, Connected };

    std::string Made();

    std::string where_;
    RetryDelay delay_;
    Told told_ = Told::Nothing;
    bool everConnected_ = false;
    bool made_ = false;  // the current connection counts as made
};

}  // namespace corvane::lirc
