#include "core/special_variables.h"

#include <gtest/gtest.h>

#include "support/runtime_fakes.h"

namespace corvane {
namespace {

TEST(SpecialVariablesTest, BuiltInNamesDescribeTheForegroundWindow) {
    testing::FixedWindow windows;
    windows.window = 42;
    windows.processPath = "/usr/lib/firefox/firefox-bin";
    windows.title = std::string(300, 'x');
    windows.className = "Navigator";
    const PluginHost plugins;
    SpecialVariables special(windows, plugins);

    EXPECT_EQ(special.GetSpecialVariableValue("!focused_process!"), "firefox-bin");
    EXPECT_EQ(special.GetSpecialVariableValue("!focused_window_title!"), std::string(254, 'x'));
    EXPECT_EQ(special.GetSpecialVariableValue("!focused_window_classname!"), "Navigator");
    EXPECT_EQ(special.GetSpecialVariableValue("!FOCUSED_PROCESS!"), "");
    EXPECT_EQ(special.GetSpecialVariableValue("!other!"), "");

    windows.window = 0;
    EXPECT_EQ(special.GetSpecialVariableValue("!focused_process!"), "");
    EXPECT_EQ(special.GetSpecialVariableValue("!focused_window_title!"), "");
}

TEST(SpecialVariablesTest, TitlesAreCutAtWholeCharacters) {
    EXPECT_EQ(FirstCharacters("été", 2), "ét");
    EXPECT_EQ(FirstCharacters("ab", 5), "ab");
    EXPECT_EQ(FirstCharacters("日本語", 1), "日");
    EXPECT_EQ(FirstCharacters("", 3), "");
}

}  // namespace
}  // namespace corvane
