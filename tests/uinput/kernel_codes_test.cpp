// The kernel codes that keyboard and mouse actions become on the virtual device.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "actions/keyboard_keys.h"
#include "actions/mouse_commands.h"
#include "actions/mouse_events.h"
#include "actions/uinput/kernel_keys.h"
#include "actions/uinput/kernel_mouse.h"
#include "uinput/expected_kernel_keys.h"

namespace corvane {
namespace {

using testing::kExpectedKernelKeys;
using uinput::KernelEvent;

TEST(KernelKeysTest, EveryRowOfTheKeyTableHasItsKernelKeyAndTheDeviceDeclaresIt) {
    const std::vector<std::uint16_t> declared = uinput::DeclaredKeyboardKeys();
    for (std::size_t row = 0; row < KeyboardKeys.size(); ++row) {
        SCOPED_TRACE(KeyboardKeys[row].Caption);
        EXPECT_EQ(uinput::KernelKeyFor(KeyboardKeys[row].Key), kExpectedKernelKeys[row]);
        EXPECT_NE(std::ranges::find(declared, kExpectedKernelKeys[row]), declared.end());
    }
}

TEST(KernelKeysTest, CodesOutsideTheKeyTableHaveNone) {
    for (int code = 0; code < 256; ++code) {
        const auto key = static_cast<std::uint8_t>(code);
        if (std::ranges::find(KeyboardKeys, key, &TKeybKey::Key) == KeyboardKeys.end()) {
            EXPECT_FALSE(uinput::KernelKeyFor(key).has_value()) << code;
        }
    }
}

TEST(KernelMouseTest, EachCommandBecomesAButtonOrAWheelNotchTheDeviceDeclares) {
    const struct {
        std::string_view command;
        KernelEvent expected;
    } cases[] = {
        {"mouse|leftclickdown", {EV_KEY, BTN_LEFT, 1}},
        {"mouse|leftclickup", {EV_KEY, BTN_LEFT, 0}},
        {"mouse|rightclickdown", {EV_KEY, BTN_RIGHT, 1}},
        {"mouse|rightclickup", {EV_KEY, BTN_RIGHT, 0}},
        {"mouse|middleclickdown", {EV_KEY, BTN_MIDDLE, 1}},
        {"mouse|middleclickup", {EV_KEY, BTN_MIDDLE, 0}},
        {"mouse|wheelup", {EV_REL, REL_WHEEL, 1}},
        {"mouse|wheeldown", {EV_REL, REL_WHEEL, -1}},
        {"mouse|xbutton1down", {EV_KEY, BTN_SIDE, 1}},
        {"mouse|xbutton1up", {EV_KEY, BTN_SIDE, 0}},
        {"mouse|xbutton2down", {EV_KEY, BTN_EXTRA, 1}},
        {"mouse|xbutton2up", {EV_KEY, BTN_EXTRA, 0}},
    };
    ASSERT_EQ(std::size(cases), MouseCommands.size());
    const auto buttons = uinput::DeclaredMouseButtons();
    const auto axes = uinput::DeclaredRelativeAxes();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.command);
        const std::optional<MouseEvent> event = MouseEventFor(test.command);
        ASSERT_TRUE(event.has_value());
        const KernelEvent kernelEvent = uinput::KernelEventFor(*event);
        EXPECT_EQ(kernelEvent, test.expected);
        if (kernelEvent.type == EV_KEY) {
            EXPECT_NE(std::ranges::find(buttons, kernelEvent.code), buttons.end());
        } else {
            EXPECT_NE(std::ranges::find(axes, kernelEvent.code), axes.end());
        }
    }
}

}  // namespace
}  // namespace corvane
