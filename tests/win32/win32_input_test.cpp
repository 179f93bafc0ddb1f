// The keybd_event and mouse_event calls that keyboard and mouse actions make, checked
// against a recording of the calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actions/keyboard_keys.h"
#include "actions/mouse_commands.h"
#include "actions/win32/input_calls.h"
#include "actions/win32/win32_input.h"

namespace corvane::win32 {
namespace {

struct Call {
    std::string function;  // "map", "key" or "mouse"
    std::uint32_t a = 0;   // virtual key, or mouse flags
    std::uint32_t b = 0;   // scan code, or mouse data
    std::uint32_t c = 0;   // key flags

    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& call) {
    return out << call.function << "(" << call.a << ", " << call.b << ", " << call.c << ")";
}

// Records the calls in order; scan codes are the virtual key plus 0x100 (cut to 8 bits
// by the caller), so that each event's scan code shows which key it was mapped from.
class RecordingInputCalls final : public InputCalls {
  public:
    std::vector<Call> calls;

    std::uint32_t MapVirtualKeyToScanCode(std::uint8_t virtualKey) override {
        calls.push_back({"map", virtualKey});
        return 0x100U + virtualKey;
    }
    void KeybdEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) override {
        calls.push_back({"key", virtualKey, scanCode, flags});
    }
    void MouseEvent(std::uint32_t flags, std::uint32_t data) override {
        calls.push_back({"mouse", flags, data});
    }
};

Call Map(std::uint32_t key) {
    return {"map", key};
}
Call Down(std::uint32_t key, std::uint32_t scan) {
    return {"key", key, scan, 0};
}
Call Up(std::uint32_t key, std::uint32_t scan) {
    return {"key", key, scan, 2};
}

TEST(Win32InputTest, SendsEachKeyEventWithItsScanCode) {
    constexpr std::uint8_t kA = 'A';
    constexpr std::uint8_t kF5 = 116;
    using Calls = std::vector<Call>;
    struct Case {
        const char* name;
        std::uint8_t key;
        bool alt, ctrl, shift, win;
        std::int32_t choice;
        Calls expected;
    };
    const std::vector<Case> cases{
        {"Ctrl and Alt: pressed and released in the order Alt, Ctrl", kA, true, true, false, false,
         0,
         Calls{Map(kA), Map(kVkMenu), Down(kVkMenu, kVkMenu), Map(kVkControl),
               Down(kVkControl, kVkControl), Down(kA, kA), Up(kA, kA), Map(kVkMenu),
               Up(kVkMenu, kVkMenu), Map(kVkControl), Up(kVkControl, kVkControl)}},
        {"the Alt key ignores Ctrl and carries scan code 0xB8", kVkMenu, false, true, false, false,
         0, Calls{Down(kVkMenu, 0xB8), Up(kVkMenu, 0xB8)}},
        {"the Alt key pressed", kVkMenu, true, true, true, true, 1, Calls{Down(kVkMenu, 0xB8)}},
        {"the Alt key released", kVkMenu, false, false, false, false, 2, Calls{Up(kVkMenu, 0xB8)}},
        {"Shift and Windows pressed", kF5, false, false, true, true, 1,
         Calls{Map(kF5), Map(kVkShift), Down(kVkShift, kVkShift), Map(kVkLeftWindows),
               Down(kVkLeftWindows, kVkLeftWindows), Down(kF5, kF5)}},
        {"Shift released", kF5, false, false, true, false, 2,
         Calls{Map(kF5), Up(kF5, kF5), Map(kVkShift), Up(kVkShift, kVkShift)}},
        {"code 264 is backspace", static_cast<std::uint8_t>(264), false, false, false, false, 0,
         Calls{Map(8), Down(8, 8), Up(8, 8)}},
        {"key 0 is not in the table", 0, false, false, false, false, 0, Calls{}},
        {"key 12 is not in the table", 12, true, false, false, false, 0, Calls{}},
        {"choice 3 sends nothing", kA, false, false, false, false, 3, Calls{}},
        {"choice -1 sends nothing", kA, false, false, false, false, -1, Calls{}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingInputCalls calls;
        Win32Input input(calls);
        input.SendKeyboardEvent(test.key, test.alt, test.ctrl, test.shift, test.win, test.choice);
        EXPECT_EQ(calls.calls, test.expected);
    }
}

TEST(Win32InputTest, PressThenReleaseSendsWhatAClickSends) {
    for (const TKeybKey& row : KeyboardKeys) {
        SCOPED_TRACE(row.Caption);
        RecordingInputCalls click;
        Win32Input(click).SendKeyboardEvent(row.Key, true, true, false, true, 0);
        RecordingInputCalls split;
        Win32Input input(split);
        input.SendKeyboardEvent(row.Key, true, true, false, true, 1);
        input.SendKeyboardEvent(row.Key, true, true, false, true, 2);
        std::erase_if(click.calls, [](const Call& call) { return call.function == "map"; });
        std::erase_if(split.calls, [](const Call& call) { return call.function == "map"; });
        EXPECT_EQ(split.calls, click.calls);
    }
}

TEST(Win32InputTest, SendsOneMouseEventPerCommand) {
    struct Case {
        const char* command;
        std::uint32_t flags;
        std::uint32_t data;
    };
    const std::vector<Case> cases{
        {"mouse|leftclickdown", 0x0002, 0},
        {"mouse|leftclickup", 0x0004, 0},
        {"mouse|rightclickdown", 0x0008, 0},
        {"mouse|rightclickup", 0x0010, 0},
        {"mouse|middleclickdown", 0x0020, 0},
        {"mouse|middleclickup", 0x0040, 0},
        {"mouse|wheelup", 0x0800, 120},
        {"mouse|wheeldown", 0x0800, static_cast<std::uint32_t>(-120)},
        {"mouse|xbutton1down", 0x0080, 1},
        {"mouse|xbutton1up", 0x0100, 1},
        {"mouse|xbutton2down", 0x0080, 2},
        {"mouse|xbutton2up", 0x0100, 2},
    };
    ASSERT_EQ(cases.size(), MouseCommands.size());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.command);
        RecordingInputCalls calls;
        Win32Input(calls).SendMouseEvent(test.command);
        EXPECT_EQ(calls.calls, (std::vector<Call>{{"mouse", test.flags, test.data}}));
    }
}

TEST(Win32InputTest, OtherMouseTextsSendNothing) {
    for (const char* command : {"mouse|leftclickdown|", "mouse|LeftClickDown", "mouse|leftclick",
                                "mouse", "", "keyboard|event|65"}) {
        SCOPED_TRACE(command);
        RecordingInputCalls calls;
        Win32Input(calls).SendMouseEvent(command);
        EXPECT_TRUE(calls.calls.empty());
    }
}

}  // namespace
}  // namespace corvane::win32
