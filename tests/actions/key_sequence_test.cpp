// The key events every input backend sends for a keyboard action.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "actions/key_sequence.h"
#include "actions/keyboard_keys.h"

namespace corvane {
namespace {

TEST(KeyboardEventSequenceTest, OrdersModifiersAndKeyByChoice) {
    using S = std::vector<KeyStroke>;
    constexpr std::uint8_t kA = 'A';
    struct Case {
        const char* name;
        std::uint8_t key;
        bool alt, ctrl, shift, win;
        std::int32_t choice;
        S expected;
    };
    const std::vector<Case> cases{
        {"all modifiers, pressed and released in the same order", kA, true, true, true, true, 0,
         S{{kVkMenu, true},
           {kVkControl, true},
           {kVkShift, true},
           {kVkLeftWindows, true},
           {kA, true},
           {kA, false},
           {kVkMenu, false},
           {kVkControl, false},
           {kVkShift, false},
           {kVkLeftWindows, false}}},
        {"press only", kA, false, true, true, false, 1,
         S{{kVkControl, true}, {kVkShift, true}, {kA, true}}},
        {"release only", kA, false, true, true, false, 2,
         S{{kA, false}, {kVkControl, false}, {kVkShift, false}}},
        {"the Alt key ignores the modifiers", kVkMenu, true, true, true, true, 0,
         S{{kVkMenu, true}, {kVkMenu, false}}},
        {"Ctrl row with Ctrl selected", kVkControl, false, true, false, false, 0,
         S{{kVkControl, true}, {kVkControl, true}, {kVkControl, false}, {kVkControl, false}}},
        {"unknown choice", kA, false, false, false, false, 3, S{}},
        {"key outside the table", 12, false, false, false, false, 0, S{}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(
            KeyboardEventSequence(test.key, test.alt, test.ctrl, test.shift, test.win, test.choice),
            test.expected);
    }
}

// A press now and a release later, with the same modifiers, add up to a click.
TEST(KeyboardEventSequenceTest, PressThenReleaseSendsWhatAClickSends) {
    for (const TKeybKey& row : KeyboardKeys) {
        SCOPED_TRACE(row.Caption);
        std::vector<KeyStroke> pressThenRelease =
            KeyboardEventSequence(row.Key, true, false, true, true, 1);
        const std::vector<KeyStroke> release =
            KeyboardEventSequence(row.Key, true, false, true, true, 2);
        pressThenRelease.insert(pressThenRelease.end(), release.begin(), release.end());
        EXPECT_EQ(pressThenRelease, KeyboardEventSequence(row.Key, true, false, true, true, 0));
    }
}

}  // namespace
}  // namespace corvane
