#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane::lirc {

// Turns lircd's button lines into Corvane's press, repeat and release events.
//
// lircd reports a press (repeat count 0) and, while the button is held, repeats
// (counts 1, 2, ...), but never a release. A remote sends one button at a time, so
// the held button counts as released when no line of it arrived within the release
// timeout, and at once when a line of another button of the remote arrives. Time is
// passed in by the caller, which keeps the tracker free of any clock.
//
// Events are texts for Corvane's callback: "set|<id>", "repeat|<id>", "unset|<id>".
class PressTracker {
  public:
    using Clock = std::chrono::steady_clock;

    explicit PressTracker(std::chrono::milliseconds releaseTimeout)
        : releaseTimeout_(releaseTimeout) {}

    // A line of the served remote that arrived at `now`. `button` is the Corvane id of
    // its button, or nothing for a button that is not one of the device's. A repeat
    // of a button that is not held (its press came before the driver connected, or
    // its timeout passed) starts a press.
    void Take(std::optional<int> button, std::uint32_t repeat, Clock::time_point now,
              std::vector<std::string>& events);

    // Releases the held button when its timeout has passed at `now`.
    void Expire(Clock::time_point now, std::vector<std::string>& events);

    // Releases the held button at once: no more lines of it will come.
    void ReleaseHeld(std::vector<std::string>& events);

    // When the held button's timeout passes; nothing when no button is held.
    std::optional<Clock::time_point> Deadline() const;

  private:
    std::chrono::milliseconds releaseTimeout_;
    std::optional<int> held_;
    Clock::time_point deadline_;
};

}  // namespace corvane::lirc
