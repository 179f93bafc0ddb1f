// The relay of button events from driver threads to the main thread, for choosing a
// button by pressing it: events are coalesced so that one delivery at most waits.
#include "ui/tray/button_press_relay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <thread>
#include <vector>

namespace corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct Event {
    int deviceIndex;
    int button;
    EventType type;

    friend bool operator==(const Event&, const Event&) = default;
};

void PrintTo(const Event& event, std::ostream* out) {
    *out << event.deviceIndex << "/" << event.button << "/" << EventTypeText(event.type);
}

constexpr EventType kPress = EventType::Pressed;
constexpr EventType kRelease = EventType::Unpressed;
constexpr EventType kRepeat = EventType::Repeated;

// A listening relay and what it delivered to the main thread.
class ButtonPressRelayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QObject::connect(&relay, &ButtonPressRelay::ButtonEventArrived, &relay,
                         [this](int deviceIndex, int button, EventType type) {
                             delivered.push_back({deviceIndex, button, type});
                         });
        relay.Listen(true);
    }

    void Send(const Event& event) {
        relay.ButtonEvent(static_cast<std::uint16_t>(event.deviceIndex),
                          static_cast<std::uint16_t>(event.button), event.type);
    }

    // Lets the main thread take what was queued to it.
    std::vector<Event> Delivered() {
        QCoreApplication::processEvents();
        return std::exchange(delivered, {});
    }

    ButtonPressRelay relay;
    std::vector<Event> delivered;
};

// Events that come before the main thread looks are folded into one delivery.
TEST_F(ButtonPressRelayTest, EventsWaitingTogetherBringOnlyTheNewestPressAndItsRelease) {
    struct Case {
        const char* what;
        std::vector<Event> sent;
        std::vector<Event> delivered;
    };
    const std::vector<Case> cases{
        {"a press", {{0, 1, kPress}}, {{0, 1, kPress}}},
        {"the newest press wins",
         {{0, 1, kPress}, {0, 2, kPress}, {1, 3, kPress}},
         {{1, 3, kPress}}},
        {"a press and its release",
         {{0, 1, kPress}, {0, 1, kRelease}},
         {{0, 1, kPress}, {0, 1, kRelease}}},
        {"repeats between them are dropped",
         {{0, 1, kPress}, {0, 1, kRepeat}, {0, 1, kRepeat}, {0, 1, kRelease}},
         {{0, 1, kPress}, {0, 1, kRelease}}},
        {"a later press replaces a press and its release",
         {{0, 1, kPress}, {0, 1, kRelease}, {0, 2, kPress}},
         {{0, 2, kPress}}},
        {"the release of another button after a press means nothing",
         {{0, 2, kPress}, {0, 1, kRelease}, {1, 2, kRelease}},
         {{0, 2, kPress}}},
        {"a second release of the pressed button means nothing",
         {{0, 2, kPress}, {0, 2, kRelease}, {0, 2, kRelease}},
         {{0, 2, kPress}, {0, 2, kRelease}}},
        {"a release alone", {{0, 1, kRelease}}, {{0, 1, kRelease}}},
        {"the newest release alone", {{0, 1, kRelease}, {1, 2, kRelease}}, {{1, 2, kRelease}}},
        {"a press after a release alone",
         {{0, 1, kRelease}, {0, 2, kPress}, {0, 2, kRelease}},
         {{0, 2, kPress}, {0, 2, kRelease}}},
        {"repeats alone", {{0, 1, kRepeat}, {0, 1, kRepeat}}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        for (const Event& event : test.sent) {
            Send(event);
        }
        EXPECT_THAT(Delivered(), ElementsAreArray(test.delivered));
        EXPECT_THAT(Delivered(), IsEmpty()) << "one delivery only";
    }
}

TEST_F(ButtonPressRelayTest, EventsDeliveredOneByOneAllArrive) {
    const std::vector<Event> sent{
        {0, 1, kPress}, {0, 1, kRelease}, {0, 2, kPress}, {0, 1, kRelease}, {0, 2, kRelease}};
    for (const Event& event : sent) {
        Send(event);
        EXPECT_THAT(Delivered(), ElementsAre(event));
    }
}

TEST_F(ButtonPressRelayTest, NothingIsDeliveredWhileNoOneListens) {
    relay.Listen(false);
    Send({0, 1, kPress});
    EXPECT_THAT(Delivered(), IsEmpty());
    relay.Listen(true);
    Send({0, 2, kPress});
    EXPECT_THAT(Delivered(), ElementsAre(Event{0, 2, kPress}));
}

// Many driver threads sending at once, while the main thread is busy elsewhere: what
// waits for it is one delivery, not one per event, and it brings the newest press.
TEST_F(ButtonPressRelayTest, AStormOfEventsFromManyThreadsWaitsAsOneDelivery) {
    constexpr int kThreads = 16;
    constexpr int kEventsEach = 2000;
    std::atomic<int> finished = 0;
    const auto storm = [this, &finished] {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([this, t, &finished] {
                for (int i = 0; i < kEventsEach; ++i) {
                    const EventType type = i % 3 == 0 ? kPress : i % 3 == 1 ? kRepeat : kRelease;
                    Send({t, i % 50, type});
                }
                ++finished;
            });
        }
        return threads;
    };

    for (std::thread& thread : storm()) {
        thread.join();
    }
    Send({99, 7, kPress});
    EXPECT_THAT(Delivered(), ElementsAre(Event{99, 7, kPress}));
    EXPECT_THAT(Delivered(), IsEmpty());

    // The main thread taking deliveries while the storm goes on: none gets stuck, so the
    // press after the storm arrives with its release.
    finished = 0;
    std::vector<std::thread> threads = storm();
    while (finished < kThreads) {
        Delivered();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    Delivered();
    Send({99, 8, kPress});
    Send({99, 8, kRelease});
    EXPECT_THAT(Delivered(), ElementsAre(Event{99, 8, kPress}, Event{99, 8, kRelease}));
}

}  // namespace
}  // namespace corvane
