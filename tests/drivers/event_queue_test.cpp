#include "event_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace corvane::drivers {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr const char* kHandOn = "<hand on>";  // takes the oldest text, as the dispatcher does

struct QueueCase {
    const char* name;
    std::size_t limit;
    std::vector<std::string> steps;  // texts pushed, or kHandOn
    std::vector<std::string> handedOn;
    std::vector<std::string> left;  // what still waits at the end
    std::size_t dropped;
};

class EventQueueTest : public ::testing::TestWithParam<QueueCase> {};

TEST_P(EventQueueTest, KeepsWithinTheLimitWithoutBreakingAPress) {
    const QueueCase& test = GetParam();
    EventQueue queue(test.limit);
    std::vector<std::string> handedOn;
    std::size_t dropped = 0;
    for (const std::string& step : test.steps) {
        if (step == kHandOn) {
            const auto text = queue.Pop();
            ASSERT_TRUE(text.has_value());
            handedOn.push_back(*text);
        } else {
            dropped += queue.Push(step);
        }
    }
    std::vector<std::string> left;
    while (const auto text = queue.Pop()) {
        left.push_back(*text);
    }
    EXPECT_THAT(handedOn, ElementsAreArray(test.handedOn));
    EXPECT_THAT(left, ElementsAreArray(test.left));
    EXPECT_EQ(dropped, test.dropped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventQueueTest,
    ::testing::Values(
        QueueCase{"UpToTheLimitNothingIsDropped",
                  3,
                  {"set|1", "repeat|1", "unset|1"},
                  {},
                  {"set|1", "repeat|1", "unset|1"},
                  0},
        QueueCase{
            "TheOldestPressGoesWithItsRepeatsAndItsRelease",
            4,
            {"set|1", "unset|1", "set|2", "repeat|2", "repeat|2", "unset|2", "set|3", "unset|3"},
            {},
            {"set|3", "unset|3"},
            6},
        QueueCase{"AReleaseWhosePressWasHandedOnStays",
                  2,
                  {"set|1", kHandOn, "repeat|1", "repeat|1", "unset|1", "set|2", "set|3"},
                  {"set|1"},
                  {"unset|1", "set|3"},
                  3},
        QueueCase{"TheRepeatsAndReleaseOfADroppedPressAreDroppedWhenTheyCome",
                  1,
                  {"set|1", "set|2", "repeat|1", "unset|1", kHandOn},
                  {"set|2"},
                  {},
                  3},
        QueueCase{"ANewPressOfAMutedButtonIsItsOwn",
                  1,
                  {"set|1", "set|2", "set|1", kHandOn, "unset|1", "unset|2"},
                  {"set|1"},
                  {"unset|1"},
                  3},
        QueueCase{"AReleaseOfANeverPressedButtonMayGo", 1, {"unset|7", "set|1"}, {}, {"set|1"}, 1},
        QueueCase{"OnlyOwedReleasesStayBeyondTheLimit",
                  1,
                  {"set|1", kHandOn, "set|2", kHandOn, "unset|1", "unset|2"},
                  {"set|1", "set|2"},
                  {"unset|1", "unset|2"},
                  0},
        QueueCase{"APressRepeatedWithoutAReleaseKeepsTheLaterOne",
                  2,
                  {"set|1", "set|1", "unset|1"},
                  {},
                  {"set|1", "unset|1"},
                  1},
        QueueCase{"ButtonsAreToldApartByTheirNumberAlone",
                  2,
                  {"set|1|a", "set|12", "unset|1|b"},
                  {},
                  {"set|12"},
                  2}),
    [](const ::testing::TestParamInfo<QueueCase>& param) { return std::string(param.param.name); });

TEST(EventQueueClearTest, ForgetsHeldAndMutedButtons) {
    EventQueue queue(1);
    queue.Push("set|1");
    queue.Push("set|2");  // drops set|1, whose release is then expected
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(queue.Push("unset|1"), 0u);
    EXPECT_THAT(std::vector<std::string>{*queue.Pop()}, ElementsAre("unset|1"));
}

}  // namespace
}  // namespace corvane::drivers
