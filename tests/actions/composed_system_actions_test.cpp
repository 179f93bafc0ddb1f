// System actions put together from three separate parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/system_actions.h"
#include "support/recording_services.h"

namespace corvane {
namespace {

using testing::RecordingServices;

TEST(ComposedSystemActionsTest, EachCallReachesThePartThatServesIt) {
    RecordingServices programs;
    RecordingServices windows;
    RecordingServices input;
    ComposedSystemActions system(programs, windows, input);

    system.ExecuteProgram("editor", "notes.txt", "/tmp");
    system.ExecuteCommand("xdg-open");
    system.MinimizeCurrentWindow();
    system.MaximizeCurrentWindow();
    system.CloseCurrentWindow();
    system.SendToFocused(769);
    system.SendKeyboardEvent('A', true, false, true, false, 1);
    system.SendMouseEvent("mouse|wheelup");

    EXPECT_EQ(programs.calls, (std::vector<std::string>{"ExecuteProgram(editor|notes.txt|/tmp)",
                                                        "ExecuteCommand(xdg-open)"}));
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"MinimizeCurrentWindow()", "MaximizeCurrentWindow()",
                                        "CloseCurrentWindow()", "SendToFocused(769)"}));
    EXPECT_EQ(input.calls, (std::vector<std::string>{"SendKeyboardEvent(65|alt|-|shift|-|1)",
                                                     "SendMouseEvent(mouse|wheelup)"}));
}

}  // namespace
}  // namespace corvane
