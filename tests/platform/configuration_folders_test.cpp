#include "platform/configuration_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/user_folders.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// An environment made of the given variables only.
EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

TEST(UserFoldersTest, FollowsTheXdgVariablesAndFallsBackBelowHome) {
    struct Case {
        std::string name;
        std::map<std::string, std::string> variables;
        fs::path configHome;
        fs::path dataHome;
    };
    const std::vector<Case> cases = {
        {"only HOME", {{"HOME", "/home/ann"}}, "/home/ann/.config", "/home/ann/.local/share"},
        {"both variables",
         {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}},
         "/cfg",
         "/data"},
        {"empty and relative variables are ignored",
         {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", "relative/data"}},
         "/home/ann/.config",
         "/home/ann/.local/share"},
        {"variables without HOME",
         {{"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}},
         "/cfg",
         "/data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UserFolders folders = FindUserFolders(Environment(c.variables));
        EXPECT_EQ(folders.configHome, c.configHome);
        EXPECT_EQ(folders.dataHome, c.dataHome);
    }
}

TEST(UserFoldersTest, WithoutAUsableHomeTheAccountsHomeFolderIsTaken) {
    // The password database knows the home folder of the user running the tests.
    for (const std::map<std::string, std::string>& variables :
         {std::map<std::string, std::string>{}, {{"HOME", "relative"}}}) {
        const UserFolders folders = FindUserFolders(Environment(variables));
        if (!folders.configHome.empty()) {
            EXPECT_TRUE(folders.configHome.is_absolute());
            EXPECT_EQ(folders.configHome.filename(), ".config");
            EXPECT_EQ(folders.dataHome.parent_path().parent_path(),
                      folders.configHome.parent_path());
        }
    }
}

class ChooseFoldersTest : public ::testing::Test {
  protected:
    ConfigurationFolders Choose(bool writable, const UserFolders& user) {
        return ChooseConfigurationFolders(
            "/opt/corvane", user,
            [writable, this](const fs::path& folder) {
                asked_.push_back(folder);
                return writable;
            },
            log_);
    }

    std::vector<fs::path> asked_;
    std::ostringstream messages_;
    Log log_{messages_};
};

TEST_F(ChooseFoldersTest, AWritableProgramFolderKeepsEverythingBesideTheProgram) {
    const ConfigurationFolders folders = Choose(true, {"/home/ann/.config", "/home/ann/.data"});
    EXPECT_EQ(asked_, std::vector<fs::path>{"/opt/corvane"});
    EXPECT_EQ(folders.DeviceFolders(), std::vector<fs::path>{"/opt/corvane/Devices"});
    EXPECT_EQ(folders.PluginFolders(), std::vector<fs::path>{"/opt/corvane/Plugins"});
    EXPECT_EQ(folders.savedDevices, "/opt/corvane/Devices");
    EXPECT_EQ(messages_.str(), "");
}

TEST_F(ChooseFoldersTest, AnInstalledCopyReadsTheUsersFoldersOverItsOwnAndSavesInTheUsers) {
    const ConfigurationFolders folders = Choose(false, {"/home/ann/.config", "/home/ann/.data"});
    EXPECT_EQ(folders.DeviceFolders(),
              (std::vector<fs::path>{"/opt/corvane/Devices", "/home/ann/.config/corvane/Devices"}));
    EXPECT_EQ(folders.PluginFolders(),
              (std::vector<fs::path>{"/opt/corvane/Plugins", "/home/ann/.data/corvane/Plugins"}));
    EXPECT_EQ(folders.savedDevices, "/home/ann/.config/corvane/Devices");
    EXPECT_EQ(messages_.str(), "");
}

TEST_F(ChooseFoldersTest, AnInstalledCopyWithoutAnyUserFolderSaysWhereItSaves) {
    const ConfigurationFolders folders = Choose(false, {});
    EXPECT_EQ(folders.DeviceFolders(), std::vector<fs::path>{"/opt/corvane/Devices"});
    EXPECT_EQ(folders.savedDevices, "/opt/corvane/Devices");
    EXPECT_NE(messages_.str().find("/opt/corvane: cannot be written"), std::string::npos)
        << messages_.str();
}

TEST(ProcessCanWriteTest, TellsAWritableFolderFromAMissingOne) {
    const fs::path folder = fs::temp_directory_path();
    EXPECT_TRUE(ProcessCanWrite(folder));
    EXPECT_FALSE(ProcessCanWrite(folder / "corvane-no-such-folder-for-the-test"));
    if (::geteuid() != 0) {
        EXPECT_FALSE(ProcessCanWrite("/"));
    }
}

}  // namespace
}  // namespace corvane
