// Presses, repeats and releases made from lircd's lines, on a clock the test turns.
#include "press_tracker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "retry_delay.h"

namespace corvane::lirc {
namespace {

using std::chrono::milliseconds;

constexpr int kNotAButton = -1;
constexpr int kExpire = -2;

// One step: at `ms` after the start, a line of `button` (kNotAButton for a button
// that is not the device's) with `repeat`, or a check of the timeout (kExpire).
struct Step {
    int ms;
    int button;
    std::uint32_t repeat = 0;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
    std::string events;  // what Corvane is sent, separated by blanks
};

std::string EventsOf(const std::vector<Step>& steps) {
    PressTracker tracker(milliseconds(200));
    const PressTracker::Clock::time_point start{};
    std::vector<std::string> events;
    for (const Step& step : steps) {
        const auto now = start + milliseconds(step.ms);
        if (step.button == kExpire) {
            tracker.Expire(now, events);
        } else {
            tracker.Take(
                step.button == kNotAButton ? std::nullopt : std::optional<int>(step.button),
                step.repeat, now, events);
        }
    }
    std::string joined;
    for (const std::string& event : events) {
        joined += (joined.empty() ? "" : " ") + event;
    }
    return joined;
}

TEST(PressTrackerTest, TurnsLinesAndTimeIntoPressRepeatAndRelease) {
    const std::vector<Scenario> scenarios = {
        {"a press released by its timeout",
         {{0, 7, 0}, {199, kExpire}, {200, kExpire}, {900, kExpire}},
         "set|7 unset|7"},
        {"repeats keep the button held, each one for a timeout of its own",
         {{0, 7, 0}, {110, 7, 1}, {220, 7, 2}, {330, 7, 3}, {529, kExpire}, {530, kExpire}},
         "set|7 repeat|7 repeat|7 repeat|7 unset|7"},
        {"another button's press releases the held one at once",
         {{0, 7, 0}, {50, 7, 1}, {60, 8, 0}, {259, kExpire}, {260, kExpire}},
         "set|7 repeat|7 unset|7 set|8 unset|8"},
        {"a button that is not the device's releases the held one and sends nothing",
         {{0, 7, 0}, {50, kNotAButton, 0}, {60, kNotAButton, 1}, {900, kExpire}},
         "set|7 unset|7"},
        {"a new press of the held button ends the hold before it starts again",
         {{0, 7, 0}, {100, 7, 0}, {300, kExpire}},
         "set|7 unset|7 set|7 unset|7"},
        {"a repeat of a button not held is a press (its press came before)",
         {{0, 7, 3}, {100, 7, 4}, {300, kExpire}},
         "set|7 repeat|7 unset|7"},
        {"a repeat after the timeout passed is a new press",
         {{0, 7, 0}, {250, kExpire}, {300, 7, 1}, {600, kExpire}},
         "set|7 unset|7 set|7 unset|7"},
        {"no button, no event", {{0, kExpire}, {10, kNotAButton, 0}, {500, kExpire}}, ""},
    };
    for (const Scenario& scenario : scenarios) {
        EXPECT_EQ(EventsOf(scenario.steps), scenario.events) << scenario.name;
    }
}

TEST(PressTrackerTest, TellsWhenTheHeldButtonTimesOutAndReleasesItOnRequest) {
    PressTracker tracker(milliseconds(150));
    const PressTracker::Clock::time_point start{};
    std::vector<std::string> events;
    EXPECT_FALSE(tracker.Deadline().has_value());
    tracker.Take(3, 0, start, events);
    EXPECT_EQ(tracker.Deadline(), start + milliseconds(150));
    tracker.Take(3, 1, start + milliseconds(100), events);
    EXPECT_EQ(tracker.Deadline(), start + milliseconds(250));

    tracker.ReleaseHeld(events);
    EXPECT_FALSE(tracker.Deadline().has_value());
    tracker.ReleaseHeld(events);
    EXPECT_EQ(events, (std::vector<std::string>{"set|3", "repeat|3", "unset|3"}));
}

TEST(RetryDelayTest, GrowsFromATenthOfASecondToFiveSecondsAndStartsOverWhenReset) {
    RetryDelay delay;
    std::vector<long> waited;
    for (int i = 0; i < 8; ++i) {
        waited.push_back(static_cast<long>(delay.Next().count()));
    }
    EXPECT_EQ(waited, (std::vector<long>{100, 200, 400, 800, 1600, 3200, 5000, 5000}));
    delay.Reset();
    EXPECT_EQ(delay.Next(), milliseconds(100));
}

}  // namespace
}  // namespace corvane::lirc
