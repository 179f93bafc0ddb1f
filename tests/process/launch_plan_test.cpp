#include "actions/process/launch_plan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/current_folder.h"
#include "support/temporary_folder.h"

namespace corvane {
namespace {

using testing::CurrentFolderGuard;
using testing::MakeExecutable;
using testing::TemporaryFolder;

class LaunchPlanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeExecutable(temp_.Write("bin/tool", "#!/bin/sh\n"));
        MakeExecutable(temp_.Write("bin/xdg-open", "#!/bin/sh\n"));
        MakeExecutable(temp_.Write("work/run.sh", "#!/bin/sh\n"));
        temp_.Write("work/notes.txt", "notes");
        std::filesystem::create_directories(temp_.Path() / "work/sub");
        std::filesystem::create_directories(temp_.Path() / "no-opener");
    }

    std::string In(const std::string& relative) const { return (temp_.Path() / relative).string(); }

    TemporaryFolder temp_;
};

TEST_F(LaunchPlanTest, DecidesWhatToRunAndWhere) {
    struct Case {
        std::string file;
        std::string parameters;
        std::string folder;
        std::optional<LaunchPlan> expected;
        std::string failure = {};
    };
    const std::string work = In("work");
    const std::string opener = In("bin/xdg-open");
    const std::string holdsNul = "a name, parameter or folder holds a NUL character";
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
        {"", "", work, std::nullopt, "no file is named"},
        {"missing", "", work, std::nullopt, "not found in the folder or on the search path"},
        {In("work/missing"), "", "", std::nullopt, "not found"},
        // bare names are not looked for here
        {"notes.txt", "", "", std::nullopt, "not found on the search path"},
        {"run.sh", "'unclosed", work, std::nullopt, "a quote in the parameters is not closed"},
        // A NUL would cut the text short where the system takes it: refused, whole.
        {"run.sh", std::string("a\0b", 3), work, std::nullopt, holdsNul},
        {"run.sh", std::string("'a\0b'", 5), work, std::nullopt, holdsNul},
        {std::string("run.sh\0x", 8), "", work, std::nullopt, holdsNul},
        {"run.sh", "", work + std::string("\0/sub", 5), std::nullopt, holdsNul},
        {std::string("https://example.org/\0x", 22), "", "", std::nullopt, holdsNul},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file + " | " + test.parameters + " | " + test.folder);
        std::string failure;
        EXPECT_EQ(PlanLaunch(test.file, test.parameters, test.folder, In("bin"), failure),
                  test.expected);
        EXPECT_EQ(failure, test.failure);
    }
}

TEST_F(LaunchPlanTest, DocumentsNeedXdgOpenOnTheSearchPath) {
    const std::string noOpener =
        "xdg-open, which opens documents and addresses, is not on the search path";
    std::string failure;
    EXPECT_EQ(PlanLaunch("notes.txt", "", In("work"), In("no-opener"), failure), std::nullopt);
    EXPECT_EQ(failure, noOpener);
    failure.clear();
    // Named: ":" + In(...) trips a false -Wrestrict warning of GCC 12 in optimised builds.
    const std::string noOpenerFolder = In("no-opener");
    EXPECT_EQ(PlanLaunch("https://example.org", "", "", ":" + noOpenerFolder + "::", failure),
              std::nullopt);
    EXPECT_EQ(failure, noOpener);
}

TEST_F(LaunchPlanTest, BareNamesAreNeverTakenFromTheCurrentFolder) {
    const CurrentFolderGuard current(In("work"));
    std::string failure;
    EXPECT_EQ(PlanLaunch("run.sh", "", "", In("bin"), failure), std::nullopt);
}

// The program changes into its folder before it runs, so a path that is relative to
// this process's current folder would name another file there, or none.
TEST_F(LaunchPlanTest, RelativePathsAreResolvedFromTheCurrentFolderBeforehand) {
    const CurrentFolderGuard current(temp_.Path());
    const std::string work = In("work");
    struct Case {
        std::string file;
        std::string folder;
        std::string searchPath;
        LaunchPlan expected;
    };
    const std::vector<Case> cases{
        {"run.sh", "work", "", LaunchPlan{work + "/run.sh", {"run.sh"}, work}},
        {"work/run.sh", "", "", LaunchPlan{work + "/run.sh", {"work/run.sh"}, ""}},
        {"tool", "work", "bin", LaunchPlan{In("bin/tool"), {"tool"}, work}},
        {"tool", "work/sub", "/nonexistent::bin",
         LaunchPlan{In("bin/tool"), {"tool"}, In("work/sub")}},
        {"notes.txt", "work", "bin",
         LaunchPlan{In("bin/xdg-open"), {"xdg-open", work + "/notes.txt"}, work}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file + " | " + test.folder + " | " + test.searchPath);
        std::string failure;
        EXPECT_EQ(PlanLaunch(test.file, "", test.folder, test.searchPath, failure), test.expected);
    }
}

}  // namespace
}  // namespace corvane
