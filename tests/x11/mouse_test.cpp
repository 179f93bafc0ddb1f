#include <gtest/gtest.h>

#include "actions/mouse_commands.h"
#include "x11/desktop_fixture.h"

namespace corvane::testing {
namespace {

// The next count button events of the client as "press 1"; fewer when they do not
// come.
std::vector<std::string> ReadButtonEvents(ClientProcess& client, std::size_t count,
                                          unsigned long window) {
    return ReadEvents(client, count, "button", window, [](const ClientEvent& event) {
        return std::string(event.press ? "press " : "release ") + event.what;
    });
}

using DesktopMouseTest = DesktopTest;

TEST_F(DesktopMouseTest, TheTwelveCommandsPressAndReleaseTheirButtons) {
    const std::vector<std::vector<std::string>> expected{
        {"press 1"},
        {"release 1"},
        {"press 3"},
        {"release 3"},
        {"press 2"},
        {"release 2"},
        {"press 4", "release 4"},
        {"press 5", "release 5"},
        {"press 8"},
        {"release 8"},
        {"press 9"},
        {"release 9"},
    };
    ASSERT_EQ(expected.size(), MouseCommands.size());
    const auto client = StartFocusedClient({});
    probe_.MovePointerInto(client->top());
    for (std::size_t i = 0; i < MouseCommands.size(); ++i) {
        SCOPED_TRACE(MouseCommands[i]);
        desktop_->SendMouseEvent(MouseCommands[i]);
        EXPECT_EQ(ReadButtonEvents(*client, expected[i].size(), client->top()), expected[i]);
    }
}

TEST_F(DesktopMouseTest, OnlyExactCommandsSendAnything) {
    const auto client = StartFocusedClient({});
    probe_.MovePointerInto(client->top());
    for (const char* command :
         {"mouse|wheelup|extra", "mouse|LeftClickDown", "mouse|leftclick", "mouse|", "mouse"}) {
        desktop_->SendMouseEvent(command);
    }
    desktop_->SendMouseEvent("mouse|wheeldown");
    EXPECT_EQ(ReadButtonEvents(*client, 2, client->top()),
              (std::vector<std::string>{"press 5", "release 5"}));
}

}  // namespace
}  // namespace corvane::testing
