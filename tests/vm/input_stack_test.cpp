// Proves the guest's kernel input stack that the input drivers build on: a virtual
// keyboard made through uinput, its event node found and grabbed, press, repeat and
// release read back from it alone, and a second virtual device used as the
// pass-through clone that re-emits what the grab keeps from everyone else.
#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "virtual_input.h"

namespace corvane::testing {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kArrives{2000};  // a bound, not a measurement
constexpr milliseconds kStaysAway{200};

std::pair<int, int> CodeAndValue(const input_event& event) {
    return {event.code, event.value};
}

class InputStackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!UinputAvailable()) {
            GTEST_SKIP() << "no /dev/uinput: this test runs in the test guest";
        }
    }
};

TEST_F(InputStackTest, GrabbedKeyboardDeliversPressRepeatAndReleaseToItsGrabberOnly) {
    VirtualDevice keyboard("Corvane test keyboard", {KEY_VOLUMEUP, KEY_VOLUMEDOWN, BTN_SIDE});
    EventReader bystander(keyboard.EventNode());
    EventReader grabber(keyboard.EventNode());
    ASSERT_TRUE(grabber.Grab());

    keyboard.Emit(EV_KEY, KEY_VOLUMEUP, 1);
    keyboard.Sync();
    keyboard.Emit(EV_KEY, KEY_VOLUMEUP, 2);
    keyboard.Sync();
    keyboard.Emit(EV_KEY, KEY_VOLUMEUP, 0);
    keyboard.Sync();

    const std::vector<std::pair<int, int>> expected = {
        {KEY_VOLUMEUP, 1}, {KEY_VOLUMEUP, 2}, {KEY_VOLUMEUP, 0}};
    for (const auto& step : expected) {
        const auto event = grabber.Next(kArrives);
        ASSERT_TRUE(event.has_value()) << "missing code " << step.first << " value " << step.second;
        EXPECT_EQ(event->type, EV_KEY);
        EXPECT_EQ(CodeAndValue(*event), step);
    }
    EXPECT_FALSE(bystander.Next(kStaysAway).has_value()) << "the grab let an event through";
}

TEST_F(InputStackTest, CloneReEmitsWhatTheGrabKeepsFromOthers) {
    VirtualDevice keyboard("Corvane test keyboard", {KEY_A, KEY_VOLUMEUP});
    VirtualDevice clone("Corvane test clone", {KEY_A, KEY_VOLUMEUP});
    EventReader grabber(keyboard.EventNode());
    ASSERT_TRUE(grabber.Grab());
    EventReader cloneReader(clone.EventNode());

    keyboard.Emit(EV_KEY, KEY_A, 1);
    keyboard.Sync();
    keyboard.Emit(EV_KEY, KEY_A, 0);
    keyboard.Sync();
    for (int i = 0; i < 2; ++i) {
        const auto event = grabber.Next(kArrives);
        ASSERT_TRUE(event.has_value());
        clone.Emit(event->type, event->code, event->value);
        clone.Sync();
    }

    const auto press = cloneReader.Next(kArrives);
    const auto release = cloneReader.Next(kArrives);
    ASSERT_TRUE(press.has_value() && release.has_value());
    EXPECT_EQ(CodeAndValue(*press), std::make_pair(KEY_A, 1));
    EXPECT_EQ(CodeAndValue(*release), std::make_pair(KEY_A, 0));
}

}  // namespace
}  // namespace corvane::testing
