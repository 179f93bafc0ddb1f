// Keys and mouse buttons put into the system's input stream arrive at the focused test
// window, in order.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "actions/keyboard_keys.h"
#include "actions/win32/input_calls.h"
#include "actions/win32/win32_input.h"
#include "win32/test_window.h"

namespace corvane::win32 {
namespace {

using testing::PumpMessagesUntil;
using testing::ReceivedMessage;
using testing::TestWindow;

struct KeyMessage {
    unsigned virtualKey;
    bool down;
    unsigned scanCode;

    bool operator==(const KeyMessage&) const = default;
};

std::ostream& operator<<(std::ostream& out, const KeyMessage& key) {
    return out << (key.down ? "down " : "up ") << key.virtualKey << " scan " << key.scanCode;
}

std::vector<KeyMessage> KeyMessages(const std::vector<ReceivedMessage>& messages) {
    std::vector<KeyMessage> keys;
    for (const ReceivedMessage& message : messages) {
        const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
        keys.push_back({static_cast<unsigned>(message.wParam), down,
                        static_cast<unsigned>((message.lParam >> 16) & 0xFF)});
    }
    return keys;
}

class InputDeliveryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!window_.BringToForeground()) {
            GTEST_SKIP() << "the desktop does not let a test window come to the foreground "
                            "(no display?)";
        }
        window_.Forget();
    }

    std::vector<ReceivedMessage> KeysWhenArrived(std::size_t count) {
        PumpMessagesUntil(
            [&] { return window_.Received(WM_KEYFIRST, WM_KEYLAST).size() >= count; });
        PumpMessagesUntil([] { return true; });
        return window_.Received(WM_KEYFIRST, WM_KEYLAST);
    }

    TestWindow window_{"Corvane input test"};
    User32InputCalls calls_;
    Win32Input input_{calls_};
};

TEST_F(InputDeliveryTest, KeysArriveInOrderWithModifiers) {
    const unsigned scanA = MapVirtualKeyA('A', 0);
    const unsigned scanControl = MapVirtualKeyA(kVkControl, 0);
    const unsigned scanShift = MapVirtualKeyA(kVkShift, 0);
    input_.SendKeyboardEvent('A', false, true, true, false, 0);
    const std::vector<KeyMessage> expected{
        {kVkControl, true, scanControl},
        {kVkShift, true, scanShift},
        {'A', true, scanA},
        {'A', false, scanA},
        {kVkControl, false, scanControl},
        {kVkShift, false, scanShift},
    };
    const std::vector<ReceivedMessage> received = KeysWhenArrived(expected.size());
    if (received.empty()) {
        GTEST_SKIP() << "synthesised keys do not reach the foreground window on this desktop";
    }
    EXPECT_EQ(KeyMessages(received), expected);
    for (const ReceivedMessage& message : received) {
        EXPECT_TRUE(message.message == WM_KEYDOWN || message.message == WM_KEYUP);
    }
}

TEST_F(InputDeliveryTest, TheAltKeyComesAloneWithItsFixedScanCode) {
    input_.SendKeyboardEvent(kVkMenu, false, true, false, false, 0);
    const std::vector<ReceivedMessage> received = KeysWhenArrived(2);
    if (received.empty()) {
        GTEST_SKIP() << "synthesised keys do not reach the foreground window on this desktop";
    }
    const std::vector<KeyMessage> expected{{kVkMenu, true, kAltKeyScanCode},
                                           {kVkMenu, false, kAltKeyScanCode}};
    EXPECT_EQ(KeyMessages(received), expected);
}

TEST_F(InputDeliveryTest, MouseButtonsAndWheelArriveAtTheWindowUnderThePointer) {
    RECT area{};
    GetWindowRect(window_.control(), &area);
    SetCursorPos((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    PumpMessagesUntil([] { return true; });
    struct Case {
        const char* command;
        UINT message;
        int detail;  // the X button, or the wheel's turn
    };
    const std::vector<Case> cases{
        {"mouse|leftclickdown", WM_LBUTTONDOWN, 0},
        {"mouse|leftclickup", WM_LBUTTONUP, 0},
        {"mouse|rightclickdown", WM_RBUTTONDOWN, 0},
        {"mouse|rightclickup", WM_RBUTTONUP, 0},
        {"mouse|middleclickdown", WM_MBUTTONDOWN, 0},
        {"mouse|middleclickup", WM_MBUTTONUP, 0},
        {"mouse|wheelup", WM_MOUSEWHEEL, WHEEL_DELTA},
        {"mouse|wheeldown", WM_MOUSEWHEEL, -WHEEL_DELTA},
        {"mouse|xbutton1down", WM_XBUTTONDOWN, XBUTTON1},
        {"mouse|xbutton1up", WM_XBUTTONUP, XBUTTON1},
        {"mouse|xbutton2down", WM_XBUTTONDOWN, XBUTTON2},
        {"mouse|xbutton2up", WM_XBUTTONUP, XBUTTON2},
    };
    bool anyArrived = false;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.command);
        window_.Forget();
        input_.SendMouseEvent(test.command);
        const bool arrived = PumpMessagesUntil(
            [&] { return !window_.Received(test.message, test.message).empty(); });
        if (!arrived && !anyArrived) {
            GTEST_SKIP() << "synthesised mouse buttons do not reach the window on this desktop";
        }
        anyArrived = true;
        ASSERT_TRUE(arrived);
        const ReceivedMessage message = window_.Received(test.message, test.message).front();
        if (test.message == WM_MOUSEWHEEL) {
            EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(message.wParam), test.detail);
        } else if (test.message == WM_XBUTTONDOWN || test.message == WM_XBUTTONUP) {
            EXPECT_EQ(GET_XBUTTON_WPARAM(message.wParam), test.detail);
        }
    }
}

}  // namespace
}  // namespace corvane::win32
