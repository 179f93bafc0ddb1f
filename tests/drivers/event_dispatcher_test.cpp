#include "event_dispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace corvane::drivers {
namespace {

using ::testing::ElementsAre;

// What the dispatcher handed on and told, in the order it happened.
class Recorder {
  public:
    void Send(const std::string& text) { Add("event " + text); }
    void Tell(const std::string& message) { Add("told " + message); }

    // Everything recorded once `events` texts were handed on (or after a bound).
    std::vector<std::string> AfterEvents(std::size_t events) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(20), [&] { return events_ >= events; });
        return lines_;
    }

  private:
    void Add(const std::string& line) {
        const std::lock_guard lock(mutex_);
        lines_.push_back(line);
        events_ += line.starts_with("event ") ? 1u : 0u;
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    std::size_t events_ = 0;
};

// One batch is queued at once, so what is dropped does not depend on how fast the
// dispatcher's thread takes the texts.
TEST(EventDispatcherTest, TellsEachFloodOnceWhenItStartsAndOnceWhenItIsOver) {
    Recorder recorder;
    EventDispatcher dispatcher([&](const std::string& text) { recorder.Send(text); },
                               [&](const std::string& message) { recorder.Tell(message); }, 3);
    dispatcher.Start();

    const std::string floodStarts =
        "told button events come faster than they are handled: beyond 3 waiting, the oldest "
        "presses and repeats are dropped";
    std::vector<std::string> flood{"set|1", "unset|1", "set|2", "unset|2", "set|3", "unset|3"};
    dispatcher.Queue(flood);
    EXPECT_TRUE(flood.empty());
    EXPECT_THAT(
        recorder.AfterEvents(2),
        ElementsAre(floodStarts, "event set|3",
                    "told caught up with the button events; 4 were dropped", "event unset|3"));

    std::vector<std::string> calm{"set|4", "unset|4"};
    dispatcher.Queue(calm);
    ASSERT_EQ(recorder.AfterEvents(4).size(), 6u);
    std::vector<std::string> again{"set|5", "repeat|5", "repeat|5", "unset|5", "set|6", "unset|6"};
    dispatcher.Queue(again);
    const std::vector<std::string> all = recorder.AfterEvents(6);
    dispatcher.Stop();
    EXPECT_THAT(
        std::vector<std::string>(all.begin() + 4, all.end()),
        ElementsAre("event set|4", "event unset|4", floodStarts, "event set|6",
                    "told caught up with the button events; 4 were dropped", "event unset|6"));
}

TEST(EventDispatcherTest, WithoutAFloodNothingIsToldOrDropped) {
    Recorder recorder;
    EventDispatcher dispatcher([&](const std::string& text) { recorder.Send(text); },
                               [&](const std::string& message) { recorder.Tell(message); }, 3);
    dispatcher.Start();
    std::vector<std::string> texts{"set|1", "repeat|1", "unset|1"};
    dispatcher.Queue(texts);
    EXPECT_THAT(recorder.AfterEvents(3),
                ElementsAre("event set|1", "event repeat|1", "event unset|1"));
}

}  // namespace
}  // namespace corvane::drivers
