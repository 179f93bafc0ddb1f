#include "plugins/plugin_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugins/plugin_test_folder.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(PluginFolderTest, ListsEveryKindOfEntryEndingInSoInNaturalOrder) {
    testing::TemporaryPluginFolder folder;
    folder.AddFile("10.so", "");
    folder.AddDirectory("2.so");
    folder.AddLink("1.so", "missing-target");
    folder.AddFifo("B.so");
    folder.AddFile("a.so", "");
    folder.AddFile(".so", "");
    folder.AddFile("notes.txt", "");
    folder.AddFile("liba.so.1", "");
    folder.AddFile("a.SO", "");
    folder.AddDirectory("plugins");

    EXPECT_THAT(ListPluginLibraries({folder.Plugins()}),
                ElementsAre(folder.PathOf(".so"), folder.PathOf("1.so"), folder.PathOf("2.so"),
                            folder.PathOf("10.so"), folder.PathOf("a.so"), folder.PathOf("B.so")));
}

TEST(PluginFolderTest, MissingFolderListsNothing) {
    testing::TemporaryPluginFolder folder;
    EXPECT_THAT(ListPluginLibraries({folder.Base() / "missing"}), IsEmpty());
    folder.AddFile("file.so", "");
    EXPECT_THAT(ListPluginLibraries({folder.Plugins() / "file.so"}), IsEmpty());
}

TEST(PluginFolderTest, AUsersPluginReplacesTheInstalledOneOfTheSameName) {
    testing::TemporaryPluginFolder installed;
    testing::TemporaryPluginFolder user;
    installed.AddFile("10.so", "");
    installed.AddFile("media.so", "installed");
    installed.AddFile("Media.so", "another name: letter case counts");
    user.AddFile("2.so", "");
    user.AddFile("media.so", "the user's");

    EXPECT_THAT(ListPluginLibraries({installed.Plugins(), user.Plugins()}),
                ElementsAre(user.PathOf("2.so"), installed.PathOf("10.so"),
                            installed.PathOf("Media.so"), user.PathOf("media.so")));
    // A user's folder that does not exist (yet) leaves the installed plug-ins.
    EXPECT_THAT(ListPluginLibraries({installed.Plugins(), user.Base() / "missing"}),
                ElementsAre(installed.PathOf("10.so"), installed.PathOf("Media.so"),
                            installed.PathOf("media.so")));
}

}  // namespace
}  // namespace corvane
