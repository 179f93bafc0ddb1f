#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <thread>

#include "actions/keyboard_keys.h"
#include "actions/sendable_messages.h"
#include "x11/desktop_fixture.h"

namespace corvane::testing {
namespace {

// Modifier bits of the key events' state.
constexpr unsigned kShift = 1;
constexpr unsigned kLock = 2;
constexpr unsigned kControl = 4;
constexpr unsigned kAlt = 8;
constexpr unsigned kNumLock = 16;
constexpr unsigned kSuper = 64;

// The keysym each row of the key table must arrive as, in table order.
constexpr std::array<const char*, 100> kKeysymNames{
    "BackSpace",
    "Tab",
    "Return",
    "Shift_L",
    "Control_L",
    "Pause",
    "Caps_Lock",
    "Escape",
    "space",
    "Prior",
    "Next",
    "End",
    "Home",
    "Left",
    "Up",
    "Right",
    "Down",
    "Insert",
    "Delete",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "Super_L",
    "Super_R",
    "Menu",
    "KP_0",
    "KP_1",
    "KP_2",
    "KP_3",
    "KP_4",
    "KP_5",
    "KP_6",
    "KP_7",
    "KP_8",
    "KP_9",
    "KP_Multiply",
    "KP_Add",
    "KP_Separator",
    "KP_Subtract",
    "KP_Decimal",
    "KP_Divide",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "F13",
    "F14",
    "F15",
    "F16",
    "F17",
    "F18",
    "F19",
    "F20",
    "F21",
    "F22",
    "F23",
    "F24",
    "Scroll_Lock",
    "Alt_L",
};

struct Modifier {
    const char* keysym;
    unsigned mask;
};
// The order in which modifiers go down and up.
constexpr std::array<Modifier, 4> kModifiers{
    {{"Alt_L", kAlt}, {"Control_L", kControl}, {"Shift_L", kShift}, {"Super_L", kSuper}}};

// The modifier a key sets in the state of events that follow its press.
unsigned OwnModifier(std::string_view keysym) {
    for (const Modifier& modifier : kModifiers) {
        if (keysym == modifier.keysym) {
            return modifier.mask;
        }
    }
    return keysym == "Super_R" ? kSuper : 0;
}

std::string Format(bool press, std::string_view keysym, unsigned state) {
    return std::string(press ? "press " : "release ") + std::string(keysym) + " " +
           std::to_string(state);
}

// The next count key events of the client, formatted as "press a 4" (the lock
// modifiers left out of the state); fewer when they do not come.
std::vector<std::string> ReadKeyEvents(ClientProcess& client, std::size_t count,
                                       unsigned long window) {
    return ReadEvents(client, count, "key", window, [](const ClientEvent& event) {
        return Format(event.press, event.what, event.state & ~(kLock | kNumLock));
    });
}

using DesktopKeyboardTest = DesktopTest;

TEST_F(DesktopKeyboardTest, EveryKeyOfTheTableArrivesWithItsKeysymAndModifiers) {
    const auto client = StartFocusedClient({});
    for (std::size_t row = 0; row < KeyboardKeys.size(); ++row) {
        const std::string_view keysym = kKeysymNames[row];
        SCOPED_TRACE(KeyboardKeys[row].Caption);
        // Each row goes with another combination of modifiers, leaving out the one
        // that is the key itself.
        std::array<bool, 4> selected{};
        for (std::size_t i = 0; i < selected.size(); ++i) {
            selected[i] = ((row >> i) & 1U) != 0 && keysym != kModifiers[i].keysym;
        }
        // Ctrl+Alt+F1 to F12 switches screens: the server takes the key press itself.
        const bool switchesScreens = keysym.size() <= 3 && keysym.starts_with('F') &&
                                     std::stoi(std::string(keysym.substr(1))) <= 12;
        selected[0] = selected[0] && !(switchesScreens && selected[1]);
        desktop_->SendKeyboardEvent(KeyboardKeys[row].Key, selected[0], selected[1], selected[2],
                                    selected[3], 0);

        std::vector<std::string> expected;
        unsigned state = 0;
        const bool isAltKey = row == KeyboardKeys.size() - 1;  // ignores the modifiers
        for (std::size_t i = 0; i < kModifiers.size(); ++i) {
            if (selected[i] && !isAltKey) {
                expected.push_back(Format(true, kModifiers[i].keysym, state));
                state |= kModifiers[i].mask;
            }
        }
        expected.push_back(Format(true, keysym, state));
        expected.push_back(Format(false, keysym, state | OwnModifier(keysym)));
        for (std::size_t i = 0; i < kModifiers.size(); ++i) {
            if (selected[i] && !isAltKey) {
                expected.push_back(Format(false, kModifiers[i].keysym, state));
                state &= ~kModifiers[i].mask;
            }
        }
        EXPECT_EQ(ReadKeyEvents(*client, expected.size(), client->top()), expected);
    }
}

TEST_F(DesktopKeyboardTest, ChoicesSendTheirEventsInOrder) {
    struct Send {
        std::uint8_t key;
        bool alt, ctrl, shift, win;
        std::int32_t choice;
    };
    struct Case {
        const char* name;
        std::vector<Send> sends;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> ctrlAltA{"press Alt_L 0",    "press Control_L 8",
                                            "press a 12",       "release a 12",
                                            "release Alt_L 12", "release Control_L 4"};
    const std::vector<Case> cases{
        {"modifiers go down and up in the order Alt, Ctrl",
         {{'A', true, true, false, false, 0}},
         ctrlAltA},
        {"press, then release, is press and release",
         {{'A', true, true, false, false, 1}, {'A', true, true, false, false, 2}},
         ctrlAltA},
        {"the Alt key ignores the modifiers",
         {{kVkMenu, false, true, true, true, 0}},
         {"press Alt_L 0", "release Alt_L 8"}},
        {"the Alt key pressed, then released",
         {{kVkMenu, true, true, false, false, 1}, {kVkMenu, true, true, false, false, 2}},
         {"press Alt_L 0", "release Alt_L 8"}},
        {"the Shift row is an ordinary key",
         {{kVkShift, false, true, false, false, 0}},
         {"press Control_L 0", "press Shift_L 4", "release Shift_L 5", "release Control_L 4"}},
        {"any other choice sends nothing",
         {{'A', false, true, false, false, 3}, {'A', false, true, false, false, -1}},
         {}},
        {"a key outside the table sends nothing",
         {{12, false, false, false, false, 0}, {0, false, true, false, false, 0}},
         {}},
    };
    const auto client = StartFocusedClient({});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (const Send& send : test.sends) {
            desktop_->SendKeyboardEvent(send.key, send.alt, send.ctrl, send.shift, send.win,
                                        send.choice);
        }
        // A plain Z after each case shows that nothing more was sent.
        desktop_->SendKeyboardEvent('Z', false, false, false, false, 0);
        std::vector<std::string> expected = test.expected;
        expected.insert(expected.end(), {"press z 0", "release z 0"});
        EXPECT_EQ(ReadKeyEvents(*client, expected.size(), client->top()), expected);
    }
}

TEST_F(DesktopKeyboardTest, MissingKeysBorrowASpareKeycodeThatIsGivenBack) {
    // The server's default keymap has no F20.
    ASSERT_FALSE(probe_.KeymapHas("F20"));
    const auto client = StartFocusedClient({});
    constexpr std::uint8_t kF20 = 131;
    for (int round = 0; round < 2; ++round) {
        desktop_->SendKeyboardEvent(kF20, false, false, false, false, 0);
        EXPECT_EQ(ReadKeyEvents(*client, 2, client->top()),
                  (std::vector<std::string>{"press F20 0", "release F20 0"}));
    }
    EXPECT_TRUE(probe_.KeymapHas("F20"));
    desktop_.reset();
    EXPECT_FALSE(probe_.KeymapHas("F20"));
}

TEST_F(DesktopKeyboardTest, ClipboardMessagesBecomeCtrlShortcutsInTheFocusedField) {
    const auto client = StartFocusedClient({"--focus-child"});
    const std::vector<std::pair<std::uint32_t, std::string>> cases{
        {kMessageCopy, "c"}, {kMessageCut, "x"}, {kMessagePaste, "v"}};
    for (const auto& [message, keysym] : cases) {
        SCOPED_TRACE(keysym);
        desktop_->SendToFocused(message);
        EXPECT_EQ(ReadKeyEvents(*client, 4, client->child()),
                  (std::vector<std::string>{"press Control_L 0", "press " + keysym + " 4",
                                            "release " + keysym + " 4", "release Control_L 4"}));
    }
    desktop_->SendToFocused(12);
    desktop_->SendKeyboardEvent('Z', false, false, false, false, 0);
    EXPECT_EQ(ReadKeyEvents(*client, 2, client->child()),
              (std::vector<std::string>{"press z 0", "release z 0"}));
}

TEST_F(DesktopKeyboardTest, CallsFromSeveralThreadsAtOnceKeepEachKeyWhole) {
    const auto client = StartFocusedClient({});
    constexpr int kPerThread = 50;
    auto type = [this](std::uint8_t key) {
        for (int i = 0; i < kPerThread; ++i) {
            desktop_->SendKeyboardEvent(key, false, false, false, false, 0);
        }
    };
    std::jthread first(type, std::uint8_t{'A'});
    std::jthread second(type, std::uint8_t{'B'});
    std::jthread asking([this] {
        for (int i = 0; i < kPerThread; ++i) {
            desktop_->WindowTitle(desktop_->CurrentWindow());
        }
    });
    first.join();
    second.join();
    asking.join();
    const std::vector<std::string> events = ReadKeyEvents(*client, 4 * kPerThread, client->top());
    ASSERT_EQ(events.size(), 4U * kPerThread);
    for (std::size_t i = 0; i < events.size(); i += 2) {
        const bool isA = events[i] == "press a 0";
        EXPECT_TRUE(isA || events[i] == "press b 0") << events[i];
        EXPECT_EQ(events[i + 1], isA ? "release a 0" : "release b 0");
    }
}

}  // namespace
}  // namespace corvane::testing
