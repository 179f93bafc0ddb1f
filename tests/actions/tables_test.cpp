#include <gtest/gtest.h>

#include <set>

#include "actions/keyboard_keys.h"
#include "actions/sendable_messages.h"

namespace corvane {
namespace {

TEST(KeyboardKeysTest, HoldsTheHundredKeysInOrder) {
    ASSERT_EQ(KeyboardKeys.size(), 100U);
    EXPECT_EQ(KeyboardKeys[0].Caption, "BACKSPACE key [VK_BACK]");
    EXPECT_EQ(KeyboardKeys[18].Key, 46);
    EXPECT_EQ(KeyboardKeys[19].Caption, "0 key [VK_0]");
    EXPECT_EQ(KeyboardKeys[19].Key, 48);
    EXPECT_EQ(KeyboardKeys[54].Key, 90);
    EXPECT_EQ(KeyboardKeys[55].Key, 91);
    EXPECT_EQ(KeyboardKeys[67].Key, 105);
    EXPECT_EQ(KeyboardKeys[73].Key, 111);
    EXPECT_EQ(KeyboardKeys[74].Caption, "F1 key [VK_F1]");
    EXPECT_EQ(KeyboardKeys[97].Key, 135);
    EXPECT_EQ(KeyboardKeys[98].Key, 145);
    EXPECT_EQ(KeyboardKeys[99].Caption, "Alt Key");
    EXPECT_EQ(KeyboardKeys[99].Key, 18);

    std::set<std::uint8_t> codes;
    for (const TKeybKey& key : KeyboardKeys) {
        codes.insert(key.Key);
    }
    EXPECT_EQ(codes.size(), 100U) << "every code stands once";
}

TEST(KeyboardKeysTest, LookupUsesTheLowEightBits) {
    const struct {
        std::int32_t code;
        int expectedKey;  // -1: no row
    } cases[] = {{8, 8},  {264, 8}, {65, 65}, {-191, 65}, {18, 18},
                 {0, -1}, {7, -1},  {12, -1}, {255, -1}};
    for (const auto& c : cases) {
        const TKeybKey* key = FindKeyboardKey(c.code);
        EXPECT_EQ(key != nullptr ? key->Key : -1, c.expectedKey) << c.code;
    }
}

TEST(SendableMessagesTest, ThreeMessagesFoundByTheirLowSixteenBits) {
    ASSERT_EQ(SendableMessages.size(), 3U);
    EXPECT_EQ(SendableMessages[0].Caption, "Copy (WM_COPY)");
    EXPECT_EQ(SendableMessages[1].Caption, "Cut (WM_CUT)");
    EXPECT_EQ(SendableMessages[2].Caption, "Paste (WM_PASTE)");

    const struct {
        std::int32_t number;
        std::int64_t expectedId;  // -1: nothing is sent
    } cases[] = {{769, 769}, {66305, 769}, {768, 768}, {770, 770}, {12, -1}, {0, -1}};
    for (const auto& c : cases) {
        const TCVSendableMessage* message = FindSendableMessage(c.number);
        EXPECT_EQ(message != nullptr ? std::int64_t{message->MessageId} : -1, c.expectedId)
            << c.number;
    }
}

}  // namespace
}  // namespace corvane
