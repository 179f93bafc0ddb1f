#include <gtest/gtest.h>

#include <algorithm>

#include "x11/desktop_fixture.h"

namespace corvane::testing {
namespace {

constexpr long kIconicState = 3;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

using DesktopWindowCommandsTest = DesktopTest;

TEST_F(DesktopWindowCommandsTest, MinimizeIconifiesTheForegroundWindow) {
    const auto client = StartFocusedClient({});
    desktop_->MinimizeCurrentWindow();
    EXPECT_TRUE(WaitUntil([&] { return probe_.WmState(client->top()) == kIconicState; }));
    EXPECT_TRUE(Contains(probe_.AtomNames(client->top(), "_NET_WM_STATE"), "_NET_WM_STATE_HIDDEN"));
}

TEST_F(DesktopWindowCommandsTest, MaximizeMaximizesTheForegroundWindowBothWays) {
    const auto client = StartFocusedClient({});
    desktop_->MaximizeCurrentWindow();
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<std::string> state = probe_.AtomNames(client->top(), "_NET_WM_STATE");
        return Contains(state, "_NET_WM_STATE_MAXIMIZED_VERT") &&
               Contains(state, "_NET_WM_STATE_MAXIMIZED_HORZ");
    }));
}

TEST_F(DesktopWindowCommandsTest, CloseClosesTheForegroundWindowThroughTheWindowManager) {
    const auto client = StartFocusedClient({});
    desktop_->CloseCurrentWindow();
    EXPECT_TRUE(client->WaitForLine("delete").has_value());
    EXPECT_TRUE(client->WaitForExit());
    EXPECT_TRUE(WaitUntil([&] { return !probe_.WindowExists(client->top()); }));
}

using BareDesktopWindowCommandsTest = DesktopTest;

TEST_F(BareDesktopWindowCommandsTest, CloseAsksTheWindowToCloseWithoutAWindowManager) {
    const auto client = StartFocusedClient({"--take-focus"});
    desktop_->CloseCurrentWindow();
    EXPECT_TRUE(client->WaitForLine("delete").has_value());
    EXPECT_TRUE(client->WaitForExit());
}

}  // namespace
}  // namespace corvane::testing
