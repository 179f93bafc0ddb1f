// What each mouse command does, for every input backend.
#include <gtest/gtest.h>

#include <string_view>

#include "actions/mouse_commands.h"
#include "actions/mouse_events.h"

namespace corvane {
namespace {

TEST(MouseEventsTest, EachCommandPressesReleasesOrTurnsTheWheel) {
    using Kind = MouseEvent::Kind;
    const struct {
        std::string_view command;
        MouseEvent expected;
    } cases[] = {
        {"mouse|leftclickdown", {Kind::Press, MouseButton::Left}},
        {"mouse|leftclickup", {Kind::Release, MouseButton::Left}},
        {"mouse|rightclickdown", {Kind::Press, MouseButton::Right}},
        {"mouse|rightclickup", {Kind::Release, MouseButton::Right}},
        {"mouse|middleclickdown", {Kind::Press, MouseButton::Middle}},
        {"mouse|middleclickup", {Kind::Release, MouseButton::Middle}},
        {"mouse|wheelup", {Kind::WheelUp, MouseButton::Left}},
        {"mouse|wheeldown", {Kind::WheelDown, MouseButton::Left}},
        {"mouse|xbutton1down", {Kind::Press, MouseButton::X1}},
        {"mouse|xbutton1up", {Kind::Release, MouseButton::X1}},
        {"mouse|xbutton2down", {Kind::Press, MouseButton::X2}},
        {"mouse|xbutton2up", {Kind::Release, MouseButton::X2}},
    };
    ASSERT_EQ(std::size(cases), MouseCommands.size());
    for (const auto& test : cases) {
        SCOPED_TRACE(test.command);
        EXPECT_EQ(MouseEventFor(test.command), test.expected);
    }
}

TEST(MouseEventsTest, OnlyExactCommandsMatch) {
    for (const std::string_view command :
         {"mouse|wheelup|", "Mouse|wheelup", "mouse|wheelup ", "mouse|", "mouse", ""}) {
        EXPECT_FALSE(MouseEventFor(command).has_value()) << command;
    }
}

}  // namespace
}  // namespace corvane
