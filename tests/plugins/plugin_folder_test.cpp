#include "plugins/plugin_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugins/plugin_test_folder.h"

namespace corvane {
namespace {

using testing::Ending;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Links, FIFOs and names that differ only in letter case are Linux's.
#ifndef _WIN32
TEST(PluginFolderTest, ListsEveryKindOfEntryEndingInSoInNaturalOrder) {
    testing::TemporaryPluginFolder folder;
    folder.AddFile("10" + Ending(), "");
    folder.AddDirectory("2" + Ending());
    folder.AddLink("1" + Ending(), "missing-target");
    folder.AddFifo("B" + Ending());
    folder.AddFile("a" + Ending(), "");
    folder.AddFile(Ending(), "");
    folder.AddFile("notes.txt", "");
    folder.AddFile("liba" + Ending() + ".1", "");
    folder.AddFile("a.SO", "");
    folder.AddDirectory("plugins");

    EXPECT_THAT(ListPluginLibraries({folder.Plugins()}),
                ElementsAre(folder.PathOf(Ending()), folder.PathOf("1" + Ending()),
                            folder.PathOf("2" + Ending()), folder.PathOf("10" + Ending()),
                            folder.PathOf("a" + Ending()), folder.PathOf("B" + Ending())));
}
#endif

TEST(PluginFolderTest, MissingFolderListsNothing) {
    testing::TemporaryPluginFolder folder;
    EXPECT_THAT(ListPluginLibraries({folder.Base() / "missing"}), IsEmpty());
    folder.AddFile("file" + Ending(), "");
    EXPECT_THAT(ListPluginLibraries({folder.Plugins() / ("file" + Ending())}), IsEmpty());
}

#ifndef _WIN32
TEST(PluginFolderTest, AUsersPluginReplacesTheInstalledOneOfTheSameName) {
    testing::TemporaryPluginFolder installed;
    testing::TemporaryPluginFolder user;
    installed.AddFile("10" + Ending(), "");
    installed.AddFile("media" + Ending(), "installed");
    installed.AddFile("Media" + Ending(), "another name: letter case counts");
    user.AddFile("2" + Ending(), "");
    user.AddFile("media" + Ending(), "the user's");

    EXPECT_THAT(ListPluginLibraries({installed.Plugins(), user.Plugins()}),
                ElementsAre(user.PathOf("2" + Ending()), installed.PathOf("10" + Ending()),
                            installed.PathOf("Media" + Ending()), user.PathOf("media" + Ending())));
    // A user's folder that does not exist (yet) leaves the installed plug-ins.
    EXPECT_THAT(ListPluginLibraries({installed.Plugins(), user.Base() / "missing"}),
                ElementsAre(installed.PathOf("10" + Ending()), installed.PathOf("Media" + Ending()),
                            installed.PathOf("media" + Ending())));
}
#endif

}  // namespace
}  // namespace corvane
