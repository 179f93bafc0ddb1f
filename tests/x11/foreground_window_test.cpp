#include <gtest/gtest.h>

#include <filesystem>

#include "x11/desktop_fixture.h"

namespace corvane::testing {
namespace {

std::string ClientExecutable() {
    return std::filesystem::canonical(TestClientPath()).string();
}

using DesktopForegroundTest = DesktopTest;

TEST_F(DesktopForegroundTest, ReportsTitleClassAndProcessOfTheForegroundWindow) {
    struct Case {
        std::vector<std::string> options;
        std::string title;
        std::string className;
        std::string process;
    };
    const std::vector<Case> cases{
        // _NET_WM_NAME wins over WM_NAME and is taken as UTF-8.
        {{"--title", "Prüfung ✓ 1", "--legacy-title", "old name", "--class", "Editor"},
         "Prüfung ✓ 1",
         "Editor",
         ClientExecutable()},
        // WM_NAME of type STRING is Latin-1.
        {{"--legacy-title", "Caf\xe9", "--class", "Legacy"}, "Café", "Legacy", ClientExecutable()},
        // No _NET_WM_PID: the process cannot be told.
        {{"--no-pid"}, "", "CorvaneTestClient", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.className);
        const auto client = StartFocusedClient(test.options);
        const WindowHandle window = desktop_->CurrentWindow();
        ASSERT_EQ(window, client->top());
        EXPECT_EQ(desktop_->WindowTitle(window), test.title);
        EXPECT_EQ(desktop_->WindowClassName(window), test.className);
        EXPECT_EQ(desktop_->WindowProcessFileName(window), test.process);
    }
}

TEST_F(DesktopForegroundTest, FocusedControlIsTheWindowWithTheKeyboardFocus) {
    const auto client = StartFocusedClient({"--focus-child"});
    EXPECT_EQ(desktop_->CurrentWindow(), client->top());
    EXPECT_EQ(desktop_->FocusedControl(), client->child());
}

TEST_F(DesktopForegroundTest, NoForegroundWindowOnceTheLastClientHasGone) {
    unsigned long gone = 0;
    {
        const auto client = StartFocusedClient({"--title", "short-lived"});
        gone = client->top();
    }
    // The window manager keeps the focus on a window of its own then; that is never
    // reported.
    EXPECT_TRUE(WaitUntil([&] { return desktop_->CurrentWindow() == 0; }));
    for (const WindowHandle window : {WindowHandle{0}, WindowHandle{gone}}) {
        EXPECT_EQ(desktop_->WindowTitle(window), "");
        EXPECT_EQ(desktop_->WindowClassName(window), "");
        EXPECT_EQ(desktop_->WindowProcessFileName(window), "");
    }
}

using BareDesktopForegroundTest = DesktopTest;

TEST_F(BareDesktopForegroundTest, FocusIsWalkedUpToItsTopLevelWindow) {
    const auto client = StartFocusedClient({"--focus-child", "--take-focus", "--title", "bare"});
    EXPECT_EQ(desktop_->CurrentWindow(), client->top());
    EXPECT_EQ(desktop_->FocusedControl(), client->child());
    EXPECT_EQ(desktop_->WindowTitle(client->top()), "bare");
    EXPECT_EQ(desktop_->WindowProcessFileName(client->top()), ClientExecutable());
}

TEST_F(BareDesktopForegroundTest, WindowManagerPropertiesLeftBehindAreIgnored) {
    // What a window manager that has quit may leave on the root window: a check window
    // that no longer exists, and a stale active window.
    struct LeftBehind {
        DisplayProbe& probe;
        explicit LeftBehind(DisplayProbe& display) : probe(display) {
            probe.SetRootProperty("_NET_SUPPORTING_WM_CHECK", "WINDOW", {0x3fffff1});
            probe.SetRootProperty("_NET_SUPPORTED", "ATOM",
                                  {static_cast<long>(probe.InternAtom("_NET_ACTIVE_WINDOW"))});
            probe.SetRootProperty("_NET_ACTIVE_WINDOW", "WINDOW", {0x3fffff2});
        }
        ~LeftBehind() {
            for (const char* name :
                 {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_ACTIVE_WINDOW"}) {
                probe.DeleteRootProperty(name);
            }
        }
    } leftBehind(probe_);
    const auto client = StartFocusedClient({"--take-focus"});
    EXPECT_EQ(desktop_->CurrentWindow(), client->top());
}

TEST_F(BareDesktopForegroundTest, OverrideRedirectWindowIsNoForegroundWindow) {
    // Window managers' helper windows, menus and tooltips are override-redirect.
    ClientProcess helper({"--override-redirect", "--take-focus"});
    ASSERT_TRUE(helper.WaitUntilFocused());
    EXPECT_EQ(desktop_->FocusedControl(), helper.top());
    EXPECT_EQ(desktop_->CurrentWindow(), 0U);
}

}  // namespace
}  // namespace corvane::testing
