#include "actions/process/launch_plan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "process/temp_folder.h"

namespace corvane {
namespace {

using testing::TempFolder;

class LaunchPlanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        temp_.Write("bin/tool", "#!/bin/sh\n", true);
        temp_.Write("bin/xdg-open", "#!/bin/sh\n", true);
        temp_.Write("work/run.sh", "#!/bin/sh\n", true);
        temp_.Write("work/notes.txt", "notes");
        std::filesystem::create_directories(temp_.path() / "work/sub");
        std::filesystem::create_directories(temp_.path() / "no-opener");
    }

    std::string In(const std::string& relative) const { return (temp_.path() / relative).string(); }

    TempFolder temp_;
};

TEST_F(LaunchPlanTest, DecidesWhatToRunAndWhere) {
    struct Case {
        std::string file;
        std::string parameters;
        std::string folder;
        std::optional<LaunchPlan> expected;
    };
    const std::string work = In("work");
    const std::string opener = In("bin/xdg-open");
    const std::vector<Case> cases{
        // An executable in the folder, with its parameters split into words.
        {"run.sh", "a 'b c' \"$HOME\"", work,
         LaunchPlan{work + "/run.sh", {"run.sh", "a", "b c", "$HOME"}, work}},
        {In("work/run.sh"), "", "", LaunchPlan{In("work/run.sh"), {In("work/run.sh")}, ""}},
        {"sub/../run.sh", "", work, LaunchPlan{work + "/sub/../run.sh", {"sub/../run.sh"}, work}},
        // A bare name not in the folder is found on the search path.
        {"tool", "x", "", LaunchPlan{In("bin/tool"), {"tool", "x"}, ""}},
        {"tool", "", work, LaunchPlan{In("bin/tool"), {"tool"}, work}},
        // Documents, folders and URLs go to xdg-open, without the parameters.
        {"notes.txt", "ignored", work, LaunchPlan{opener, {"xdg-open", work + "/notes.txt"}, work}},
        {"sub", "", work, LaunchPlan{opener, {"xdg-open", work + "/sub"}, work}},
        {"https://example.org/a?b=c d", "x", "",
         LaunchPlan{opener, {"xdg-open", "https://example.org/a?b=c d"}, ""}},
        {"mailto:someone@example.org", "", "",
         LaunchPlan{opener, {"xdg-open", "mailto:someone@example.org"}, ""}},
        // Nothing to open.
        {"", "", work, std::nullopt},
        {"missing", "", work, std::nullopt},
        {"notes.txt", "", "", std::nullopt},  // bare names are not looked for here
        {"run.sh", "'unclosed", work, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file + " | " + test.parameters + " | " + test.folder);
        EXPECT_EQ(PlanLaunch(test.file, test.parameters, test.folder, In("bin")), test.expected);
    }
}

TEST_F(LaunchPlanTest, DocumentsNeedXdgOpenOnTheSearchPath) {
    EXPECT_EQ(PlanLaunch("notes.txt", "", In("work"), In("no-opener")), std::nullopt);
    EXPECT_EQ(PlanLaunch("https://example.org", "", "", ":" + In("no-opener") + "::"),
              std::nullopt);
}

TEST_F(LaunchPlanTest, BareNamesAreNeverTakenFromTheCurrentFolder) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(In("work"));
    const std::optional<LaunchPlan> plan = PlanLaunch("run.sh", "", "", In("bin"));
    std::filesystem::current_path(previous);
    EXPECT_EQ(plan, std::nullopt);
}

}  // namespace
}  // namespace corvane
