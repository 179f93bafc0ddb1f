#include "platform/configuration_folders.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cstdlib>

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

struct UserFoldersCase {
    std::string name;
    std::map<std::string, std::string> variables;
    fs::path configHome;
    fs::path dataHome;
};

// A folder check that accepts every folder: the names alone are looked at here.
std::string AcceptEveryFolder(const fs::path& /*folder*/) {
    return {};
}

void ExpectUserFolders(const std::vector<UserFoldersCase>& cases) {
    for (const UserFoldersCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream messages;
        Log log(messages);
        const UserFolders folders =
            FindUserFolders(Environment(c.variables), AcceptEveryFolder, log);
        EXPECT_EQ(folders.configHome, c.configHome);
        EXPECT_EQ(folders.dataHome, c.dataHome);
        EXPECT_EQ(messages.str(), "");
    }
}

#ifndef _WIN32
TEST(UserFoldersTest, FollowsTheXdgVariablesAndFallsBackBelowHome) {
    ExpectUserFolders({
        {"only HOME", {{"HOME", "/home/ann"}}, "/home/ann/.config", "/home/ann/.local/share"},
        {"all variables",
         {{"HOME", "/home/ann"},
          {"XDG_CONFIG_HOME", "/cfg"},
          {"XDG_DATA_HOME", "/data"},
          {"XDG_RUNTIME_DIR", "/run/user/1000"}},
         "/cfg",
         "/data"},
        {"empty and relative variables are ignored",
         {{"HOME", "/home/ann"},
          {"XDG_CONFIG_HOME", ""},
          {"XDG_DATA_HOME", "relative/data"},
          {"XDG_RUNTIME_DIR", "run"}},
         "/home/ann/.config",
         "/home/ann/.local/share"},
        {"variables without HOME",
         {{"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}},
         "/cfg",
         "/data"},
    });
}
#else
TEST(UserFoldersTest, TakesTheApplicationDataFoldersAndFallsBackBelowTheProfile) {
    ExpectUserFolders({
        {"both variables",
         {{"APPDATA", "C:\\Users\\Ann\\AppData\\Roaming"},
          {"LOCALAPPDATA", "D:\\Local"},
          {"USERPROFILE", "C:\\Users\\Ann"}},
         "C:\\Users\\Ann\\AppData\\Roaming",
         "D:\\Local"},
        {"only the profile",
         {{"USERPROFILE", "C:\\Users\\Ann"}},
         "C:\\Users\\Ann\\AppData\\Roaming",
         "C:\\Users\\Ann\\AppData\\Local"},
        {"empty, relative and driveless values are ignored",
         {{"APPDATA", ""}, {"LOCALAPPDATA", "Local"}, {"USERPROFILE", "\\Users\\Ann"}},
         "",
         ""},
        {"names outside the ANSI code page",
         {{"APPDATA", "C:\\Users\\\u03a3\u03c9\u03ba\u03c1\u03ac\u03c4\u03b7\u03c2"}},
         fs::path(L"C:\\Users\\\u03a3\u03c9\u03ba\u03c1\u03ac\u03c4\u03b7\u03c2"),
         ""},
    });
}
#endif

#ifndef _WIN32
TEST(UserFoldersTest, WithoutAUsableHomeTheAccountsHomeFolderIsTaken) {
    // The password database knows the home folder of the user running the tests.
    for (const std::map<std::string, std::string>& variables :
         {std::map<std::string, std::string>{}, {{"HOME", "relative"}}}) {
        std::ostringstream messages;
        Log log(messages);
        const UserFolders folders = FindUserFolders(Environment(variables), AcceptEveryFolder, log);
        if (!folders.configHome.empty()) {
            EXPECT_TRUE(folders.configHome.is_absolute());
            EXPECT_EQ(folders.configHome.filename(), ".config");
            EXPECT_EQ(folders.dataHome.parent_path().parent_path(),
                      folders.configHome.parent_path());
        }
    }
}
#endif

TEST(ProcessEnvironmentTest, ReadsTheVariablesOfTheProcessInUtf8) {
    const char* name = "CORVANE_TEST_ENVIRONMENT";
#ifdef _WIN32
    ASSERT_NE(SetEnvironmentVariableW(L"CORVANE_TEST_ENVIRONMENT", L"\u03a3 value"), 0);
#else
    ASSERT_EQ(setenv(name, "\u03a3 value", 1), 0);
#endif
    const EnvironmentLookup environment = ProcessEnvironment();
    const char* value = environment(name);
    EXPECT_EQ(environment("CORVANE_TEST_NO_SUCH_VARIABLE"), nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value, "\u03a3 value");
#ifdef _WIN32
    SetEnvironmentVariableW(L"CORVANE_TEST_ENVIRONMENT", nullptr);
#else
    unsetenv(name);
#endif
    EXPECT_EQ(environment(name), nullptr);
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
#ifndef _WIN32
    if (::geteuid() != 0) {
        EXPECT_FALSE(ProcessCanWrite("/"));
    }
#endif
}

}  // namespace
}  // namespace corvane
