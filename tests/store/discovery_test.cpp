#include "store/discovery.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "store/profile_file.h"
#include "store/xml_input.h"
#include "store_test_support.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

using testing::DeviceXml;
using testing::NestedElements;
using testing::TemporaryFolder;
using testing::WriteFile;
using testing::WriteSparseFile;

std::string ProfileXml(const std::string& caption) {
    return "<corvaneconfiguration><profile caption=\"" + caption +
           "\"><buttons><button id=\"1\" caption=\"\" filtered=\"true\"/></buttons></profile>"
           "</corvaneconfiguration>";
}

std::vector<std::string> Captions(const TCVDevice& device) {
    std::vector<std::string> captions;
    for (const TCVProfile& profile : device.Profiles) {
        captions.push_back(profile.Caption);
    }
    return captions;
}

std::vector<std::string> FolderNamesOf(const TArrayOfCVDevice& catalogue) {
    std::vector<std::string> names;
    for (const TCVDevice& device : catalogue) {
        names.push_back(device.FolderName);
    }
    return names;
}

void ExpectInvariants(const TArrayOfCVDevice& catalogue) {
    for (const TCVDevice& device : catalogue) {
        ASSERT_FALSE(device.Profiles.empty()) << device.FolderName;
        EXPECT_EQ(device.CurrentProfile, 0);
        for (const TCVProfile& profile : device.Profiles) {
            ASSERT_EQ(profile.Buttons.size(), device.ButtonTemplate.size());
            for (std::size_t b = 0; b < profile.Buttons.size(); ++b) {
                EXPECT_EQ(profile.Buttons[b].ID, device.ButtonTemplate[b].ID);
                EXPECT_EQ(profile.Buttons[b].Caption, device.ButtonTemplate[b].Caption);
                EXPECT_EQ(profile.Buttons[b].Image, device.ButtonTemplate[b].Image);
            }
        }
    }
}

class DiscoveryTest : public ::testing::Test {
  protected:
    fs::path Devices() const { return base_.Path() / "Devices"; }
    void AddDevice(const std::string& folder, const std::string& name,
                   const std::vector<std::string>& buttons = {"Play"}) const {
        WriteFile(Devices() / folder / "device.xml", DeviceXml(name, buttons));
    }
    void AddProfileFile(const std::string& folder, const std::string& file,
                        const std::string& bytes) const {
        WriteFile(Devices() / folder / "profiles" / file, bytes);
    }
    TArrayOfCVDevice Load() {
        TArrayOfCVDevice catalogue = LoadCatalogue(base_.Path(), log_);
        ExpectInvariants(catalogue);
        return catalogue;
    }
    std::string Errors() const { return errors_.str(); }

    TemporaryFolder base_;
    std::ostringstream errors_;
    Log log_{errors_};
};

TEST_F(DiscoveryTest, NoDevicesFolderGivesAnEmptyCatalogue) {
    EXPECT_TRUE(Load().empty());
    EXPECT_EQ(Errors(), "");
}

#ifndef _WIN32  // MinGW's file library makes no symbolic links
TEST_F(DiscoveryTest, OnlyFoldersWithADescriptionAreDevicesInNaturalOrder) {
    AddDevice("10-remote", "Ten");
    AddDevice("2-remote", "Two");
    AddDevice("B-keyboard", "Keyboard");
    AddDevice("a-mouse", "Mouse");
    AddDevice(".hidden", "Hidden");
    fs::create_directories(Devices() / "x");                 // no device.xml
    WriteFile(Devices() / "y.txt", DeviceXml("File", {}));   // not a folder
    fs::create_directories(Devices() / "z" / "device.xml");  // device.xml is a folder
    fs::create_directory_symlink(Devices() / "2-remote", Devices() / "3-link");

    fs::create_directory_symlink(Devices() / "10-remote", Devices() / "1-link");

    // A folder reached under two names is one device, named by the first of them.
    const TArrayOfCVDevice catalogue = Load();
    EXPECT_EQ(FolderNamesOf(catalogue),
              (std::vector<std::string>{".hidden", "1-link", "2-remote", "a-mouse", "B-keyboard"}));
    EXPECT_EQ(catalogue[1].Name, "Ten");
    EXPECT_EQ(catalogue[2].Name, "Two");
    EXPECT_EQ(catalogue[2].ClientName, (Devices() / "2-remote" / "driver.so").string());
    EXPECT_EQ(Errors(), "corvane: " + (Devices() / "3-link").string() +
                            ": is the same folder as \"2-remote\"; the device is read from "
                            "\"2-remote\" only\n"
                            "corvane: " +
                            (Devices() / "10-remote").string() +
                            ": is the same folder as \"1-link\"; the device is read from "
                            "\"1-link\" only\n");
}
#endif

TEST_F(DiscoveryTest, AnUnreadableDescriptionSkipsOnlyThatDeviceWithAMessage) {
    AddDevice("1-good", "Good");
    WriteFile(Devices() / "2-not-xml" / "device.xml", "not XML");
    WriteFile(Devices() / "3-wrong-root" / "device.xml", "<remote/>");
    WriteFile(Devices() / "4-no-id" / "device.xml",
              "<device><buttons><button caption=\"a\" image=\"b\"/></buttons></device>");
    AddDevice("5-good", "Also good");

    const TArrayOfCVDevice catalogue = Load();
    EXPECT_EQ(FolderNamesOf(catalogue), (std::vector<std::string>{"1-good", "5-good"}));
    const std::string errors = Errors();
    for (const char* folder : {"2-not-xml", "3-wrong-root", "4-no-id"}) {
        const std::string file = (Devices() / folder / "device.xml").string();
        EXPECT_NE(errors.find(file + ": "), std::string::npos) << errors;
    }
    EXPECT_NE(errors.find("is not an XML document"), std::string::npos) << errors;
    EXPECT_NE(errors.find("not \"device\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("has no attribute \"id\"; the device is skipped"), std::string::npos)
        << errors;
}

TEST_F(DiscoveryTest, ADeviceWithoutProfileFilesGetsOneDefaultProfile) {
    AddDevice("no-folder", "No folder", {"Play", "Stop"});
    AddDevice("empty-folder", "Empty folder");
    fs::create_directories(Devices() / "empty-folder" / "profiles");
    AddDevice("other-files", "Other files");
    AddProfileFile("other-files", "notes.txt", ProfileXml("not loaded"));
    AddProfileFile("other-files", "0.xml.bak", ProfileXml("not loaded"));
    AddProfileFile("other-files", "0.xml.tmp", ProfileXml("not loaded"));
    AddProfileFile("other-files", "UPPER.XML", ProfileXml("not loaded"));
    fs::create_directories(Devices() / "other-files" / "profiles" / "folder.xml");

    const TArrayOfCVDevice catalogue = Load();
    ASSERT_EQ(catalogue.size(), 3U);
    for (const TCVDevice& device : catalogue) {
        EXPECT_EQ(Captions(device), std::vector<std::string>{"Default"}) << device.FolderName;
        for (const TCVFilterDeviceButton& button : device.Profiles[0].Buttons) {
            EXPECT_FALSE(button.Filtered);
            EXPECT_TRUE(button.PressedActions.empty() && button.UnpressedActions.empty() &&
                        button.RepeatedActions.empty());
        }
    }
    EXPECT_EQ(catalogue[1].Profiles[0].Buttons.size(), 2U);  // "no-folder"
    EXPECT_EQ(Errors(), "");
}

TEST_F(DiscoveryTest, ProfilesComeInNaturalOrderAndTheFirstIsCurrent) {
    AddDevice("remote", "Remote");
    AddProfileFile("remote", "b.xml", ProfileXml("B"));
    AddProfileFile("remote", "a.xml", ProfileXml("A"));
    AddDevice("eleven", "Eleven");
    for (int n = 10; n >= 0; --n) {
        // Named: "P" + std::to_string(n) trips a false -Wrestrict warning of GCC 12 in
        // optimised builds.
        const std::string number = std::to_string(n);
        AddProfileFile("eleven", number + ".xml", ProfileXml("P" + number));
    }

    const TArrayOfCVDevice catalogue = Load();
    ASSERT_EQ(catalogue.size(), 2U);
    EXPECT_EQ(Captions(catalogue[1]), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(catalogue[1].CurrentProfile, 0);
    EXPECT_TRUE(catalogue[1].Profiles[0].Buttons[0].Filtered);
    EXPECT_EQ(Captions(catalogue[0]), (std::vector<std::string>{"P0", "P1", "P2", "P3", "P4", "P5",
                                                                "P6", "P7", "P8", "P9", "P10"}));
}

// Equal texts read from several profile files of several devices are held once.
TEST_F(DiscoveryTest, EqualTextsOfTheLoadedScriptsAreHeldOnce) {
    const std::string action =
        "<action eventtype=\"pressed\" type=\"0\" caption=\"Mute\" indentation=\"0\" "
        "image=\"1616sound.bmp\">volume|mute|Master</action>";
    const std::string profile =
        "<corvaneconfiguration><profile caption=\"P\"><buttons>"
        "<button id=\"1\" caption=\"Play\" filtered=\"false\">" +
        action + action + "</button></buttons></profile></corvaneconfiguration>";
    for (const char* device : {"one", "two"}) {
        AddDevice(device, device);
        AddProfileFile(device, "0.xml", profile);
        AddProfileFile(device, "1.xml", profile);
    }
    const TArrayOfCVDevice catalogue = Load();
    ASSERT_EQ(catalogue.size(), 2U);
    const TCVAction& first = catalogue[0].Profiles[0].Buttons[0].PressedActions.at(0);
    EXPECT_EQ(first, (TCVAction{0, "Mute", "volume|mute|Master", 0, "1616sound.bmp"}));
    for (const TCVDevice& device : catalogue) {
        for (const TCVProfile& read : device.Profiles) {
            for (const TCVAction& line : read.Buttons[0].PressedActions) {
                EXPECT_TRUE(line.Caption.SharesWith(first.Caption));
                EXPECT_TRUE(line.Command.SharesWith(first.Command));
                EXPECT_TRUE(line.Image.SharesWith(first.Image));
            }
        }
    }
}

TEST_F(DiscoveryTest, ABadProfileFileNeverStopsTheStartUp) {
    AddDevice("remote", "Remote");
    AddProfileFile("remote", "1.xml", ProfileXml("First"));
    AddProfileFile("remote", "2.xml", "<profile caption=\"wrong root\"/>");
    AddProfileFile("remote", "3.xml",
                   "<corvaneconfiguration><profile caption=\"Partial\"><buttons>"
                   "<button id=\"1\" caption=\"\" filtered=\"true\"><action eventtype=\"pressed\" "
                   "type=\"0\" caption=\"kept\" indentation=\"0\" image=\"\">variable-set|a|1"
                   "</action><action eventtype=\"pressed\"/></button></buttons></profile>"
                   "</corvaneconfiguration>");
    AddProfileFile("remote", "4.xml", "");
    AddProfileFile("remote", "5.xml", ProfileXml("Last"));

    const TArrayOfCVDevice catalogue = Load();
    ASSERT_EQ(catalogue.size(), 1U);
    const TCVDevice& device = catalogue[0];
    EXPECT_EQ(Captions(device), (std::vector<std::string>{"First", "", "Partial", "", "Last"}));
    EXPECT_EQ(device.Profiles[2].Buttons[0].PressedActions,
              (TCVActionArray{{0, "kept", "variable-set|a|1", 0, ""}}));

    const std::string errors = Errors();
    const fs::path profiles = Devices() / "remote" / "profiles";
    EXPECT_NE(errors.find((profiles / "2.xml").string() +
                          ": the root element is \"profile\", not \"corvaneconfiguration\"; "
                          "loaded as a profile with an empty caption"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find((profiles / "3.xml").string() + ": line 1: element \"action\" "
                                                          "(button id 1) has no attribute "
                                                          "\"type\"; the profile keeps what "
                                                          "was read before"),
              std::string::npos)
        << errors;
    EXPECT_NE(
        errors.find((profiles / "4.xml").string() + ": is not an XML document (no element found)"),
        std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("5.xml"), std::string::npos) << errors;
}

TEST_F(DiscoveryTest, AProfilesEntryThatIsNoFolderIsReportedAndGivesTheDefault) {
    AddDevice("remote", "Remote");
    WriteFile(Devices() / "remote" / "profiles", "a file, not a folder");
    const TArrayOfCVDevice catalogue = Load();
    ASSERT_EQ(catalogue.size(), 1U);
    EXPECT_EQ(Captions(catalogue[0]), std::vector<std::string>{"Default"});
    EXPECT_NE(Errors().find("cannot be listed"), std::string::npos) << Errors();
}

TEST_F(DiscoveryTest, HugelyNestedElementsInADescriptionOrProfileAreReadWhole) {
    // About 1 MB each: an element nested 150,000 deep in a property and in an action.
    WriteFile(Devices() / "deep" / "device.xml",
              "<device><information><name>" + NestedElements(150000, "Deep remote") +
                  "</name></information><buttons><button caption=\"Play\" id=\"1\" "
                  "image=\"play.png\"/></buttons></device>");
    const std::string action =
        R"(<action eventtype="pressed" type="0" caption="" indentation="0">)";
    AddProfileFile("deep", "0.xml",
                   "<corvaneconfiguration><profile caption=\"Nested\"><buttons>"
                   "<button id=\"1\" caption=\"\" filtered=\"false\">" +
                       action + NestedElements(150000, "variable-set|a|1") + "</action>" + action +
                       "variable-set|b|2</action></button></buttons></profile>"
                       "</corvaneconfiguration>");

    const TArrayOfCVDevice catalogue = Load();
    ASSERT_EQ(catalogue.size(), 1U);
    EXPECT_EQ(catalogue[0].Name, "Deep remote");
    ASSERT_EQ(catalogue[0].Profiles.size(), 1U);
    EXPECT_EQ(catalogue[0].Profiles[0].Caption, "Nested");
    EXPECT_EQ(
        catalogue[0].Profiles[0].Buttons[0].PressedActions,
        (TCVActionArray{{0, "", "variable-set|a|1", 0, ""}, {0, "", "variable-set|b|2", 0, ""}}));
    EXPECT_EQ(Errors(), "");
}

TEST_F(DiscoveryTest, AnOversizedFileIsRefusedWithAMessageAndTheRestLoads) {
    // Sparse files just above the limit: refused by their size, never read.
    WriteSparseFile(Devices() / "big" / "device.xml", xml::kMaxXmlFileBytes + 1);
    AddDevice("remote", "Remote");
    AddProfileFile("remote", "0.xml", ProfileXml("Fine"));
    WriteSparseFile(Devices() / "remote" / "profiles" / "1.xml", xml::kMaxXmlFileBytes + 1);
    AddProfileFile("remote", "2.xml", ProfileXml("Also fine"));

    const TArrayOfCVDevice catalogue = Load();
    EXPECT_EQ(FolderNamesOf(catalogue), std::vector<std::string>{"remote"});
    EXPECT_EQ(Captions(catalogue[0]), (std::vector<std::string>{"Fine", "", "Also fine"}));
    const std::string errors = Errors();
    const std::string tooLarge = ": is larger than 67108864 bytes (67108865 bytes) and is not read";
    EXPECT_NE(errors.find((Devices() / "big" / "device.xml").string() + tooLarge +
                          "; the device is skipped"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find((Devices() / "remote" / "profiles" / "1.xml").string() + tooLarge +
                          "; loaded as a profile with an empty caption"),
              std::string::npos)
        << errors;
}

}  // namespace
}  // namespace corvane
