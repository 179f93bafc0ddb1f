// Parts of the X11 backend that need no display.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "actions/keyboard_keys.h"
#include "actions/mouse_commands.h"
#include "actions/x11/keysyms.h"
#include "actions/x11/mouse_buttons.h"
#include "actions/x11/x11_desktop.h"
#include "support/temporary_folder.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;

TEST(KeysymTest, EveryKeyOfTheTableHasItsOwnKeysym) {
    std::set<x11::XKeySym> keysyms;
    for (const TKeybKey& key : KeyboardKeys) {
        SCOPED_TRACE(key.Caption);
        const x11::XKeySym keysym = x11::KeysymForKey(key.Key);
        EXPECT_NE(keysym, 0U);
        keysyms.insert(keysym);
    }
    EXPECT_EQ(keysyms.size(), KeyboardKeys.size());
    EXPECT_EQ(x11::KeysymForKey(12), 0U);
}

TEST(MouseButtonsTest, OnlyTheTwelveCommandsMapToButtons) {
    using Kind = x11::ButtonEvent::Kind;
    std::set<std::pair<unsigned, Kind>> seen;
    for (const std::string_view command : MouseCommands) {
        const std::optional<x11::ButtonEvent> event = x11::ButtonEventFor(command);
        ASSERT_TRUE(event.has_value()) << command;
        seen.insert({event->button, event->kind});
    }
    EXPECT_EQ(seen.size(), MouseCommands.size());
    for (const char* command : {"mouse|wheelup|", "Mouse|wheelup", "mouse|wheelup ", ""}) {
        EXPECT_FALSE(x11::ButtonEventFor(command).has_value()) << command;
    }
}

TEST(X11DesktopWithoutDisplayTest, DoesNothingButStillStartsPrograms) {
    const char* display = std::getenv("DISPLAY");
    const std::optional<std::string> saved =
        display ? std::optional<std::string>(display) : std::nullopt;
    ::unsetenv("DISPLAY");
    const auto desktop = OpenX11Desktop();
    if (saved) {
        ::setenv("DISPLAY", saved->c_str(), 1);
    }
    EXPECT_FALSE(desktop->Available());
    EXPECT_EQ(desktop->CurrentWindow(), 0U);
    EXPECT_EQ(desktop->FocusedControl(), 0U);
    EXPECT_EQ(desktop->WindowTitle(1), "");
    EXPECT_EQ(desktop->WindowClassName(1), "");
    EXPECT_EQ(desktop->WindowProcessFileName(1), "");
    desktop->MinimizeCurrentWindow();
    desktop->MaximizeCurrentWindow();
    desktop->CloseCurrentWindow();
    desktop->SendToFocused(769);
    desktop->SendKeyboardEvent('A', true, true, true, true, 0);
    desktop->SendMouseEvent("mouse|leftclickdown");

    const testing::TemporaryFolder temp("corvane-no-display-");
    const std::filesystem::path report = temp.Path() / "report";
    ::setenv("CORVANE_LAUNCH_REPORT", report.c_str(), 1);
    desktop->ExecuteProgram(CORVANE_LAUNCH_PROBE, "", "");
    ::unsetenv("CORVANE_LAUNCH_REPORT");
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!std::filesystem::exists(report) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(std::filesystem::exists(report));
}

}  // namespace
}  // namespace corvane
