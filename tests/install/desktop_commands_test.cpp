#include "app/posix/desktop_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/temporary_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

TEST(ExecValueTest, QuotesAndEscapesWhatTheDesktopEntryRulesReserve) {
    struct Case {
        std::string path;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"/usr/lib/corvane/corvane", "/usr/lib/corvane/corvane"},
        {"/home/ann/My Programs/corvane", R"("/home/ann/My Programs/corvane")"},
        {"/opt/a$b/corvane", R"("/opt/a\\$b/corvane")"},
        {"/opt/say \"hi\"/corvane", R"("/opt/say \\"hi\\"/corvane")"},
        {"/opt/back\\slash/corvane", R"("/opt/back\\\\slash/corvane")"},
        {"/opt/tick`/corvane", R"("/opt/tick\\`/corvane")"},
        {"/opt/100%/corvane", "/opt/100%%/corvane"},
        {"/opt/it's/corvane", R"("/opt/it's/corvane")"},
        {"/opt/Fernbedienung «neu»/corvane", R"("/opt/Fernbedienung «neu»/corvane")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExecValue(c.path), c.value) << c.path;
    }
}

TEST(AutostartEntryTest, RefusesAPathWithAControlCharacter) {
    std::string error;
    EXPECT_FALSE(AutostartEntry("/opt/new\nline/corvane", error));
    EXPECT_NE(error.find("control character"), std::string::npos) << error;
    const auto entry = AutostartEntry("/usr/lib/corvane/corvane", error);
    ASSERT_TRUE(entry);
    EXPECT_NE(entry->find("\nExec=/usr/lib/corvane/corvane\n"), std::string::npos) << *entry;
}

class AutostartTest : public ::testing::Test {
  protected:
    AutostartTest() {
        context_.programFile = "/opt/My Corvane/corvane";
        context_.user.configHome = folder_ / "config";
        context_.folders = ConfigurationFolders("/opt/My Corvane");
    }
    int Run(const std::vector<std::string>& arguments) {
        out_.str("");
        errors_.str("");
        const std::optional<int> status = RunDesktopCommand(arguments, context_, out_, errors_);
        EXPECT_TRUE(status);
        return status.value_or(-1);
    }
    fs::path Entry() const { return folder_ / "config/autostart/corvane.desktop"; }

    testing::TemporaryFolder temp_{"corvane-autostart-"};
    fs::path folder_ = temp_.Path();
    DesktopCommandContext context_;
    std::ostringstream out_;
    std::ostringstream errors_;
};

TEST_F(AutostartTest, OnWritesAValidEntryAndOffRemovesIt) {
    ASSERT_EQ(Run({"--autostart", "on"}), EXIT_SUCCESS) << errors_.str();
    std::ifstream in(Entry());
    const std::string entry{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(entry.find("\nExec=\"/opt/My Corvane/corvane\"\n"), std::string::npos) << entry;
    EXPECT_EQ(fs::status(folder_ / "config").permissions(), fs::perms::owner_all);
    EXPECT_EQ(std::system(("desktop-file-validate '" + Entry().string() + "'").c_str()), 0);

    ASSERT_EQ(Run({"--autostart", "on"}), EXIT_SUCCESS) << "a second time replaces it";
    ASSERT_EQ(Run({"--autostart", "off"}), EXIT_SUCCESS) << errors_.str();
    EXPECT_FALSE(fs::exists(Entry()));
    EXPECT_EQ(Run({"--autostart", "off"}), EXIT_SUCCESS) << "off when it is off";
    EXPECT_NE(out_.str().find("does not exist"), std::string::npos) << out_.str();
}

TEST_F(AutostartTest, AWrongUseOrNoHomeFolderIsAClearError) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--autostart"},
                                                      {"--autostart", "yes"},
                                                      {"--autostart", "on", "off"}}) {
        EXPECT_EQ(Run(arguments), EXIT_FAILURE);
        EXPECT_EQ(errors_.str(), "usage: corvane --autostart on|off\n");
    }
    context_.user.configHome.clear();
    EXPECT_EQ(Run({"--autostart", "on"}), EXIT_FAILURE);
    EXPECT_NE(errors_.str().find("no home folder"), std::string::npos) << errors_.str();
    EXPECT_FALSE(fs::exists(folder_ / "config"));
}

TEST_F(AutostartTest, HelpListsEveryOptionAndWhereTheConfigurationLives) {
    ASSERT_EQ(Run({"--help"}), EXIT_SUCCESS);
    for (const char* option : {"--input=xtest|uinput", "--list-input-devices",
                               "--new-device <match> <folder>", "--autostart on|off", "--help"}) {
        EXPECT_NE(out_.str().find(option), std::string::npos) << option;
    }
    EXPECT_NE(out_.str().find("Devices and profiles: /opt/My Corvane/Devices\n"), std::string::npos)
        << out_.str();

    context_.folders.userDevices = "/home/ann/.config/corvane/Devices";
    context_.folders.userPlugins = "/home/ann/.local/share/corvane/Plugins";
    ASSERT_EQ(Run({"--help"}), EXIT_SUCCESS);
    EXPECT_NE(out_.str().find("/home/ann/.config/corvane/Devices (yours, where profiles are "
                              "saved)"),
              std::string::npos)
        << out_.str();
    EXPECT_NE(out_.str().find("/home/ann/.local/share/corvane/Plugins (yours)"), std::string::npos)
        << out_.str();
}

TEST_F(AutostartTest, OtherArgumentsAreNotDesktopCommands) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
                                                      {"--list-input-devices"},
                                                      {"-platform", "offscreen"},
                                                      {"--help", "me"}}) {
        EXPECT_FALSE(RunDesktopCommand(arguments, context_, out_, errors_));
    }
}

}  // namespace
}  // namespace corvane
