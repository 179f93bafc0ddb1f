#include "store/profile_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "store/atomic_file.h"
#include "store/store_error.h"
#include "store_test_support.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

using testing::DeviceWithButtons;
using testing::ReadBytes;
using testing::SeededProfile;
using testing::StoreFixture;
using testing::TemporaryFolder;
using testing::WriteFile;

TCVProfile EscapingProfile() {
    TCVProfile profile;
    profile.Caption = "Tom & \"Jerry\" <1>";
    TCVFilterDeviceButton play{"Play 'n' pause", 12, "play.jpg", true, {}, {}, {}};
    play.PressedActions.push_back(
        {0, "Say \"hi\"", "execute-program|echo|a<b && c>d|", 0, "1616run.bmp"});
    play.UnpressedActions.push_back({1, "If", "condition-ifif|x|]]>|False", 2, ""});
    play.RepeatedActions.push_back({0, "Empty", "", 255, "x.bmp"});
    profile.Buttons.push_back(play);
    profile.Buttons.push_back({"Stop", -3, "", false, {}, {}, {}});
    TCVFilterDeviceButton tab{"Tab\there", 0, "", false, {}, {}, {}};
    tab.PressedActions.push_back({0, "Line\nbreak", "a\r\nb\tc", 0, ""});
    profile.Buttons.push_back(tab);
    return profile;
}

constexpr std::string_view kEscapingDocument =
    "<corvaneconfiguration><profile caption=\"Tom &amp; &quot;Jerry&quot; &lt;1&gt;\">"
    "<buttons>"
    "<button id=\"12\" caption=\"Play 'n' pause\" filtered=\"true\">"
    "<action eventtype=\"pressed\" type=\"0\" caption=\"Say &quot;hi&quot;\" indentation=\"0\" "
    "image=\"1616run.bmp\">execute-program|echo|a&lt;b &amp;&amp; c&gt;d|</action>"
    "<action eventtype=\"unpressed\" type=\"1\" caption=\"If\" indentation=\"2\" image=\"\">"
    "condition-ifif|x|]]&gt;|False</action>"
    "<action eventtype=\"repeat\" type=\"0\" caption=\"Empty\" indentation=\"255\" "
    "image=\"x.bmp\"/>"
    "</button>"
    "<button id=\"-3\" caption=\"Stop\" filtered=\"false\"/>"
    "<button id=\"0\" caption=\"Tab&#9;here\" filtered=\"false\">"
    "<action eventtype=\"pressed\" type=\"0\" caption=\"Line&#10;break\" indentation=\"0\" "
    "image=\"\">a&#13;\nb\tc</action>"
    "</button>"
    "</buttons></profile></corvaneconfiguration>";

TEST(ProfileFileTest, TheWriterProducesExactlyTheFileFormat) {
    EXPECT_EQ(ProfileDocument(EscapingProfile()), kEscapingDocument);

    TemporaryFolder folder;
    const fs::path file = folder.Path() / "0.xml";
    WriteFile(file, "an older, longer profile file that is replaced as a whole");
    WriteProfileFile(file, EscapingProfile());
    EXPECT_EQ(ReadBytes(file), kEscapingDocument);
    EXPECT_FALSE(fs::exists(TemporaryFileFor(file)));
}

TEST(ProfileFileTest, AProfileWithoutButtonsGivesAnEmptyButtonsElement) {
    TCVProfile profile;
    profile.Caption = "Empty";
    EXPECT_EQ(ProfileDocument(profile),
              "<corvaneconfiguration><profile caption=\"Empty\"><buttons/></profile>"
              "</corvaneconfiguration>");
}

TEST(ProfileFileTest, WritingIntoAMissingFolderFailsAndCreatesNoFolder) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "profiles" / "0.xml";
    try {
        WriteProfileFile(file, EscapingProfile());
        ADD_FAILURE() << "written";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.File(), file);
#ifdef _WIN32
        const std::string missing = std::system_category().message(3);  // ERROR_PATH_NOT_FOUND
#else
        const std::string missing = "No such file or directory";
#endif
        EXPECT_NE(e.Reason().find(missing), std::string::npos) << e.Reason();
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "profiles"));
}

// Texts with every kind of character that XML treats specially, in UTF-8.
std::string RandomText(std::mt19937& random, bool allowEmpty) {
    static const std::vector<std::string> pieces = {"a",
                                                    "Z",
                                                    " ",
                                                    "  ",
                                                    "&",
                                                    "<",
                                                    ">",
                                                    "\"",
                                                    "'",
                                                    "]]>",
                                                    "|",
                                                    "\t",
                                                    "\n",
                                                    "\r",
                                                    "\r\n",
                                                    "\x01",
                                                    "\x1F",
                                                    "caf\xC3\xA9",
                                                    "\xE2\x82\xAC",
                                                    "&amp;",
                                                    "<!--",
                                                    "<![CDATA[",
                                                    "?>",
                                                    "=",
                                                    "\\",
                                                    "variable-set|x|1"};
    std::uniform_int_distribution<std::size_t> length(allowEmpty ? 0 : 1, 8);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) {
        text += pieces[piece(random)];
    }
    return text;
}

TEST(ProfileFileTest, WhatIsWrittenIsReadBackFieldByField) {
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> count(0, 5);
    const TCVDevice device = DeviceWithButtons({5, -1, 0, 2147483647, -2147483647 - 1, 7});

    TCVProfile written = SeededProfile(device);
    written.Caption = RandomText(random, true);
    for (TCVFilterDeviceButton& button : written.Buttons) {
        button.Filtered = byte(random) % 2 == 0;
        for (TCVActionArray* script :
             {&button.PressedActions, &button.UnpressedActions, &button.RepeatedActions}) {
            for (int n = count(random); n > 0; --n) {
                script->push_back({static_cast<std::uint8_t>(byte(random)),
                                   RandomText(random, true), RandomText(random, true),
                                   static_cast<std::uint8_t>(byte(random)),
                                   RandomText(random, true)});
            }
        }
    }
    // Texts that only a careful reader keeps: blanks alone, line ends alone.
    written.Buttons[0].PressedActions.push_back({0, " ", " ", 0, " "});
    written.Buttons[0].PressedActions.push_back({0, "\n", "\r\n", 0, "\r"});
    written.Buttons[0].PressedActions.push_back({0, "", "", 0, ""});

    TemporaryFolder folder;
    const fs::path file = folder.Path() / "0.xml";
    WriteProfileFile(file, written);
    TCVProfile read = SeededProfile(device);
    ASSERT_TRUE(ReadProfileFile(file, read));

    EXPECT_EQ(read.Caption, written.Caption);
    ASSERT_EQ(read.Buttons.size(), written.Buttons.size());
    for (std::size_t b = 0; b < read.Buttons.size(); ++b) {
        const TCVFilterDeviceButton& got = read.Buttons[b];
        const TCVFilterDeviceButton& want = written.Buttons[b];
        EXPECT_EQ(got.ID, want.ID);
        EXPECT_EQ(got.Caption, device.ButtonTemplate[b].Caption);
        EXPECT_EQ(got.Image, device.ButtonTemplate[b].Image);
        EXPECT_EQ(got.Filtered, want.Filtered) << "button " << b;
        for (const EventType type :
             {EventType::Pressed, EventType::Unpressed, EventType::Repeated}) {
            const TCVActionArray& gotScript = ScriptFor(got, type);
            const TCVActionArray& wantScript = ScriptFor(want, type);
            ASSERT_EQ(gotScript.size(), wantScript.size()) << "button " << b;
            for (std::size_t a = 0; a < gotScript.size(); ++a) {
                EXPECT_EQ(gotScript[a].Kind, wantScript[a].Kind);
                EXPECT_EQ(gotScript[a].Caption, wantScript[a].Caption);
                EXPECT_EQ(gotScript[a].Command, wantScript[a].Command);
                EXPECT_EQ(gotScript[a].Indentation, wantScript[a].Indentation);
                EXPECT_EQ(gotScript[a].Image, wantScript[a].Image);
            }
        }
    }
    EXPECT_EQ(read, written);
}

TEST(ProfileFileTest, TheReaderSkipsWhatItDoesNotKnowAndMatchesButtonsById) {
    const TCVDevice device = DeviceWithButtons({1, 2, 3, 4});
    TCVProfile profile = SeededProfile(device);
    ASSERT_TRUE(ReadProfileFile(StoreFixture("profile/tolerant.xml"), profile));

    EXPECT_EQ(profile.Caption, "Second & last");  // the last profile element wins
    ASSERT_EQ(profile.Buttons.size(), 4U);
    for (std::size_t b = 0; b < 4; ++b) {
        EXPECT_EQ(profile.Buttons[b].Caption, device.ButtonTemplate[b].Caption);
    }

    const TCVFilterDeviceButton& one = profile.Buttons[0];
    EXPECT_FALSE(one.Filtered);               // "True" is not "true"
    EXPECT_TRUE(one.PressedActions.empty());  // emptied when met again
    EXPECT_EQ(one.UnpressedActions,
              (TCVActionArray{{1, "u1", "condition-ifif|a|1|False", 2, "b.bmp"}}));
    EXPECT_EQ(one.RepeatedActions,
              (TCVActionArray{{44, "r1", "  spaced  ", 255, ""}, {0, "r2", "a<b&c", 0, "c.bmp"}}));

    const TCVFilterDeviceButton& two = profile.Buttons[1];  // found through id "0x2"
    EXPECT_FALSE(two.Filtered);
    EXPECT_EQ(two.PressedActions, (TCVActionArray{{0, "p", "", 1, "i.bmp"}}));

    const TCVFilterDeviceButton& three = profile.Buttons[2];  // from a second "buttons"
    EXPECT_TRUE(three.Filtered);
    EXPECT_TRUE(three.PressedActions.empty());

    const TCVFilterDeviceButton& four = profile.Buttons[3];  // from the first profile
    EXPECT_TRUE(four.Filtered);
}

TEST(ProfileFileTest, EachButtonElementGoesToTheFirstButtonWithItsId) {
    // The template holds id 7 twice; the file names an id the device lacks, and id 7
    // twice, written in two spellings.
    const TCVDevice device = DeviceWithButtons({7, 3, 7, 9});
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "0.xml";
    const auto button = [](const std::string& id, const std::string& command) {
        return "<button id=\"" + id +
               "\" caption=\"\" filtered=\"true\"><action "
               "eventtype=\"pressed\" type=\"0\" caption=\"\" indentation=\"0\">" +
               command + "</action></button>";
    };
    WriteFile(file, "<corvaneconfiguration><profile caption=\"P\"><buttons>" +
                        button("7", "first seven") + button("42", "unknown") +
                        button("3", "three") + button("0x7", "seven again") +
                        "</buttons></profile></corvaneconfiguration>");
    TCVProfile profile = SeededProfile(device);
    ASSERT_TRUE(ReadProfileFile(file, profile));

    struct Expected {
        std::int32_t id;
        bool filtered;
        std::vector<std::string> commands;
    };
    const std::vector<Expected> expected = {
        {7, true, {"seven again"}}, {3, true, {"three"}}, {7, false, {}}, {9, false, {}}};
    ASSERT_EQ(profile.Buttons.size(), expected.size());
    for (std::size_t b = 0; b < expected.size(); ++b) {
        EXPECT_EQ(profile.Buttons[b].ID, expected[b].id) << b;
        EXPECT_EQ(profile.Buttons[b].Filtered, expected[b].filtered) << b;
        std::vector<std::string> commands;
        for (const TCVAction& action : profile.Buttons[b].PressedActions) {
            commands.push_back(action.Command);
        }
        EXPECT_EQ(commands, expected[b].commands) << b;
    }
}

TEST(ProfileFileTest, AFileThatIsNoProfileFileIsFalseAndChangesNothing) {
    const TCVDevice device = DeviceWithButtons({1});
    TCVProfile seeded = SeededProfile(device);
    seeded.Caption = "Seeded";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"profile/wrong-root.xml", "the root element is \"profile\""},
        {"profile/malformed.xml", "not well-formed XML"},
        {"profile/empty.xml", "is not an XML document (no element found)"},
        {"profile/not-xml.xml", "is not an XML document"},
        {"profile/no-such-file.xml", "cannot be opened"},
    };
    for (const auto& [fixture, reason] : cases) {
        TCVProfile profile = seeded;
        std::string failure;
        EXPECT_FALSE(ReadProfileFile(StoreFixture(fixture), profile, &failure)) << fixture;
        EXPECT_EQ(profile, seeded) << fixture;
        EXPECT_NE(failure.find(reason), std::string::npos) << fixture << ": " << failure;
        EXPECT_FALSE(ReadProfileFile(StoreFixture(fixture), profile)) << fixture;
    }
}

TEST(ProfileFileTest, EmptyElementsAreReadWithoutError) {
    const TCVDevice device = DeviceWithButtons({1});
    for (const auto& [fixture, caption] : std::vector<std::pair<std::string, std::string>>{
             {"profile/root-only.xml", ""},
             {"profile/no-profile.xml", ""},
             {"profile/empty-elements.xml", "Still empty"}}) {
        TCVProfile profile = SeededProfile(device);
        EXPECT_TRUE(ReadProfileFile(StoreFixture(fixture), profile)) << fixture;
        EXPECT_EQ(profile.Caption, caption);
        EXPECT_EQ(profile.Buttons, SeededProfile(device).Buttons);
    }
}

TEST(ProfileFileTest, AMissingRequiredAttributeIsAnErrorAndKeepsWhatWasRead) {
    const TCVDevice device = DeviceWithButtons({1, 2});
    const TCVAction kept{0, "kept", "variable-set|a|1", 0, "k.bmp"};
    struct Case {
        std::string fixture;
        std::string reason;
        std::function<void(const TCVProfile&)> check;
    };
    const auto firstButtonRead = [&](const TCVProfile& profile) {
        EXPECT_EQ(profile.Caption, "Before");
        EXPECT_TRUE(profile.Buttons[0].Filtered);
        EXPECT_EQ(profile.Buttons[0].PressedActions, TCVActionArray{kept});
        EXPECT_FALSE(profile.Buttons[1].Filtered);  // after the error: never read
    };
    const std::vector<Case> cases = {
        {"profile/profile-without-caption.xml",
         "line 1: element \"profile\" has no attribute \"caption\"", firstButtonRead},
        {"profile/button-without-id.xml", "element \"button\" has no attribute \"id\"",
         firstButtonRead},
        {"profile/button-without-filtered.xml",
         "element \"button\" (button id 2) has no attribute \"filtered\"", firstButtonRead},
        {"profile/action-without-type.xml",
         "element \"action\" (button id 1) has no attribute \"type\"", firstButtonRead},
        {"profile/action-without-caption.xml",
         "element \"action\" (button id 1) has no attribute \"caption\"", firstButtonRead},
        {"profile/action-without-indentation.xml",
         "element \"action\" (button id 1) has no attribute \"indentation\"", firstButtonRead},
        {"profile/action-without-eventtype.xml",
         "element \"action\" (button id 1) has no attribute \"eventtype\"", firstButtonRead},
    };
    for (const Case& c : cases) {
        TCVProfile profile = SeededProfile(device);
        const fs::path file = StoreFixture(c.fixture);
        try {
            ReadProfileFile(file, profile);
            ADD_FAILURE() << c.fixture << " was read without error";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.File(), file);
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos)
                << c.fixture << ": " << e.Reason();
        }
        SCOPED_TRACE(c.fixture);
        c.check(profile);
    }
}

}  // namespace
}  // namespace corvane
