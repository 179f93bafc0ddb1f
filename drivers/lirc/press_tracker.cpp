#include "press_tracker.h"

namespace corvane::lirc {
namespace {

std::string EventText(const char* type, int button) {
    return std::string(type) + "|" + std::to_string(button);
}

}  // namespace

void PressTracker::Take(std::optional<int> button, std::uint32_t repeat, Clock::time_point now,
                        std::vector<std::string>& events) {
    // A count of 0 for the held button is a new press of it: lircd starts counting
    // again when the button was let go in between.
    if (held_ && (held_ != button || repeat == 0)) {
        ReleaseHeld(events);
    }
    if (!button) {
        return;
    }
    events.push_back(EventText(held_ ? "repeat" : "set", *button));
    held_ = button;
    deadline_ = now + releaseTimeout_;
}

void PressTracker::Expire(Clock::time_point now, std::vector<std::string>& events) {
    if (held_ && now >= deadline_) {
        ReleaseHeld(events);
    }
}

void PressTracker::ReleaseHeld(std::vector<std::string>& events) {
    if (held_) {
        events.push_back(EventText("unset", *held_));
        held_.reset();
    }
}

std::optional<PressTracker::Clock::time_point> PressTracker::Deadline() const {
    if (!held_) {
        return std::nullopt;
    }
    return deadline_;
}

}  // namespace corvane::lirc
