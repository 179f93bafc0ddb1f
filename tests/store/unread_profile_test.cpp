// A profile whose file could not be read at start is loaded with an empty caption or
// with what was read before the error; saving must not write that little over the
// user's file unless the profile was edited.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "store/discovery.h"
#include "store/profile_file.h"
#include "store/save.h"
#include "store/store_error.h"
#include "store_test_support.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

using testing::DeviceXml;
using testing::FolderNames;
using testing::ReadBytes;
using testing::TemporaryFolder;
using testing::WriteFile;

// A profile file with scripts: what the user stands to lose.
const std::string kWhole =
    "<corvaneconfiguration><profile caption=\"Films\"><buttons>"
    "<button id=\"1\" caption=\"Play\" filtered=\"true\">"
    "<action eventtype=\"pressed\" type=\"3\" caption=\"Run\" indentation=\"0\" "
    "image=\"\">program|/usr/bin/mpv|--fs</action></button>"
    "<button id=\"2\" caption=\"Stop\" filtered=\"false\">"
    "<action eventtype=\"pressed\" type=\"0\" caption=\"Set\" indentation=\"0\" "
    "image=\"\">variable-set|x|1</action></button>"
    "</buttons></profile></corvaneconfiguration>";

class UnreadProfileTest : public ::testing::Test {
  protected:
    UnreadProfileTest() {
        WriteFile(base_.Path() / "Devices/remote/device.xml",
                  DeviceXml("Remote", {"Play", "Stop"}));
        WriteFile(Profile("0.xml"), ProfileDocument(Named("Main")));
    }

    // Joined name by name, so that on Windows too the path reads as the messages give it.
    fs::path Profile(const std::string& name) const {
        return base_.Path() / "Devices" / "remote" / "profiles" / name;
    }

    static TCVProfile Named(const std::string& caption) {
        TCVProfile profile;
        profile.Caption = caption;
        return profile;
    }

    TArrayOfCVDevice Load() {
        TArrayOfCVDevice catalogue = LoadCatalogue(base_.Path(), log_);
        EXPECT_EQ(catalogue.size(), 1U);
        return catalogue;
    }

    SaveSummary Save(const TArrayOfCVDevice& editing) {
        return WriteEditedProfiles(base_.Path(), editing, SaveOptions{.flushToDisk = false});
    }

    TemporaryFolder base_;
    std::ostringstream messages_;
    Log log_{messages_};
};

TEST_F(UnreadProfileTest, AFileThatCouldNotBeReadSurvivesASaveOfAnotherProfileByteForByte) {
    const struct {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"cut short", kWhole.substr(0, kWhole.size() / 2)},
        {"empty", ""},
        {"another root", "<profiles>" + kWhole + "</profiles>"},
        // Read up to the action without an "eventtype": the profile holds the first button.
        {"a missing attribute",
         "<corvaneconfiguration><profile caption=\"Films\"><buttons>"
         "<button id=\"1\" caption=\"Play\" filtered=\"true\"/>"
         "<button id=\"2\" caption=\"Stop\" filtered=\"false\">"
         "<action type=\"0\" caption=\"Set\" indentation=\"0\">variable-set|x|1</action>"
         "</button></buttons></profile></corvaneconfiguration>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        WriteFile(Profile("1.xml"), c.bytes);
        TArrayOfCVDevice editing = Load();
        ASSERT_EQ(editing[0].Profiles.size(), 2U);
        ASSERT_TRUE(editing[0].Profiles[1].Unread());
        EXPECT_NE(editing[0].Profiles[1].LoadFailure->reason.find(Profile("1.xml").string()),
                  std::string::npos);
        EXPECT_FALSE(editing[0].Profiles[0].Unread());

        editing[0].Profiles[0].Caption = "Main, edited";
        const SaveSummary summary = Save(editing);
        EXPECT_EQ(ReadBytes(Profile("1.xml")), c.bytes);
        EXPECT_EQ(ReadBytes(Profile("0.xml")), ProfileDocument(editing[0].Profiles[0]));
        EXPECT_EQ(summary.keptUnread, std::vector<fs::path>{Profile("1.xml")});
        ASSERT_EQ(summary.warnings.size(), 1U);
        EXPECT_NE(summary.warnings[0].find(Profile("1.xml").string()), std::string::npos);
        EXPECT_NE(summary.warnings[0].find("kept as it is"), std::string::npos);
        EXPECT_EQ(FolderNames(Profile("")), (std::vector<std::string>{"0.xml", "1.xml"}));
        // A copy of the window's editing copy stands for the file just as well.
        TArrayOfCVDevice copy;
        CopyDeviceArray(editing, copy);
        Save(copy);
        EXPECT_EQ(ReadBytes(Profile("1.xml")), c.bytes);
    }
}

TEST_F(UnreadProfileTest, AnUnreadProfileThatWasEditedIsSaved) {
    WriteFile(Profile("1.xml"), kWhole.substr(0, 100));
    TArrayOfCVDevice editing = Load();
    editing[0].Profiles[1].Buttons[0].Filtered = true;
    EXPECT_FALSE(editing[0].Profiles[1].Unread());

    const SaveSummary summary = Save(editing);
    EXPECT_EQ(ReadBytes(Profile("1.xml")), ProfileDocument(editing[0].Profiles[1]));
    EXPECT_TRUE(summary.keptUnread.empty());
    EXPECT_TRUE(summary.warnings.empty());
    EXPECT_FALSE(Load()[0].Profiles[1].Unread());
}

// Once the edited profile is saved, its file holds it: editing it back to what was
// loaded (an empty caption, no scripts) is an edit to save like any other.
TEST_F(UnreadProfileTest, AnEditedUnreadProfileOnceSavedIsSavedAgainWhenEditedBack) {
    WriteFile(Profile("1.xml"), "not a profile");
    TArrayOfCVDevice editing = Load();
    editing[0].Profiles[1].Caption = "Named";
    TArrayOfCVDevice catalogue;
    SaveEditedConfiguration(base_.Path(), editing, ReplaceCatalogueIn(catalogue), {},
                            SaveOptions{.flushToDisk = false});
    ASSERT_EQ(catalogue.size(), 1U);
    EXPECT_EQ(catalogue[0].Profiles[1].LoadFailure, nullptr);
    EXPECT_NE(editing[0].Profiles[1].LoadFailure, nullptr);  // the editing copy is not changed

    TArrayOfCVDevice next = catalogue;
    next[0].Profiles[1].Caption.clear();
    SaveEditedConfiguration(base_.Path(), next, ReplaceCatalogueIn(catalogue), {},
                            SaveOptions{.flushToDisk = false});
    EXPECT_EQ(ReadBytes(Profile("1.xml")), ProfileDocument(next[0].Profiles[1]));
}

TEST_F(UnreadProfileTest, AnUnreadProfileMovedToAnotherPlaceTakesItsBytesAlong) {
    const std::string cut = kWhole.substr(0, 150);
    WriteFile(Profile("1.xml"), cut);
    TArrayOfCVDevice editing = Load();
    editing[0].Profiles.erase(editing[0].Profiles.begin());  // the unread one becomes 0.xml

    const SaveSummary summary = Save(editing);
    EXPECT_EQ(ReadBytes(Profile("0.xml")), cut);
    EXPECT_EQ(ReadBytes(Profile("1.xml.bak")), cut);
    EXPECT_EQ(FolderNames(Profile("")), (std::vector<std::string>{"0.xml", "1.xml.bak"}));
    EXPECT_EQ(summary.keptUnread, std::vector<fs::path>{Profile("0.xml")});
    const TArrayOfCVDevice reloaded = Load();
    ASSERT_EQ(reloaded[0].Profiles.size(), 1U);
    EXPECT_TRUE(reloaded[0].Profiles[0].Unread());
}

TEST_F(UnreadProfileTest, AnUnreadFileThatIsGoneWhenItMustBeMovedFailsTheSaveAndChangesNothing) {
    WriteFile(Profile("1.xml"), "not a profile");
    TArrayOfCVDevice editing = Load();
    editing[0].Profiles.erase(editing[0].Profiles.begin());
    fs::remove(Profile("1.xml"));
    fs::create_directory(Profile("1.xml"));  // cannot be read as a file

    try {
        Save(editing);
        ADD_FAILURE() << "saved";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.File(), Profile("1.xml"));
        EXPECT_NE(e.Reason().find("could not be read"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadBytes(Profile("0.xml")), ProfileDocument(Named("Main")));
    EXPECT_EQ(FolderNames(Profile("")), (std::vector<std::string>{"0.xml", "1.xml"}));
}

}  // namespace
}  // namespace corvane
