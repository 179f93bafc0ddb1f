#include "store/device_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/paths.h"
#include "store/store_error.h"
#include "store_test_support.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

using testing::StoreFixture;
using testing::TemporaryFolder;
using testing::WriteFile;

TEST(DeviceFileTest, ReadsEveryPropertyAndButtonAndSkipsTheRest) {
    const fs::path file = StoreFixture("device/full.xml");
    const std::string folder = file.parent_path().string() + "/";
    // The "\" of the file separates folders; on Linux it becomes "/".
    const std::string separator(1, static_cast<char>(fs::path::preferred_separator));
    const TCVDevice device = ReadDeviceDescription(file);

    EXPECT_EQ(device.Name, "Living-room remote");  // the later property wins
    EXPECT_EQ(device.Manufacturer, "Acme & Sons");
    EXPECT_EQ(device.Image, folder + "pictures" + separator + "remote.jpg");
    EXPECT_EQ(device.ClientName, folder + "driver.so");  // blanks around the text go
    EXPECT_TRUE(device.FilterCapable);
    EXPECT_EQ(device.DeviceType, TCVDeviceType::PressRepeatUnpress);
    EXPECT_TRUE(device.FolderName.empty());
    EXPECT_TRUE(device.Profiles.empty());
    EXPECT_EQ(device.CurrentProfile, 0);

    struct Expected {
        std::string caption;
        std::int32_t id;
        std::string image;
    };
    const std::vector<Expected> expected = {
        {"Play", 12, folder + "rectangle|10|20|30|40"},  // a rectangle text stays as it is
        {"Hex", 31, folder + "hex.jpg"},
        {"Not a number", 0, folder + "pics" + separator + "a.bmp"},
        {"Same id", 12, folder},  // a second button with the same id is kept
    };
    ASSERT_EQ(device.ButtonTemplate.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TCVFilterDeviceButton& button = device.ButtonTemplate[i];
        EXPECT_EQ(button.Caption, expected[i].caption) << i;
        EXPECT_EQ(button.ID, expected[i].id) << i;
        EXPECT_EQ(button.Image, expected[i].image) << i;
        EXPECT_FALSE(button.Filtered);
        EXPECT_TRUE(button.PressedActions.empty() && button.RepeatedActions.empty() &&
                    button.UnpressedActions.empty());
    }
}

// Reads a device.xml whose "information" holds the given elements.
TCVDevice ReadInformation(const std::string& information) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "device.xml";
    WriteFile(file, "<device><information>" + information + "</information></device>");
    return ReadDeviceDescription(file);
}

TEST(DeviceFileTest, FilterCapableIsTrueOnlyForTrueInAnyLetterCase) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"TRUE", true}, {"true", true},   {"True", true}, {"tRUe", true},  {"yes", false},
        {"1", false},   {"TRUE!", false}, {"", false},    {"T RUE", false}};
    for (const auto& [text, capable] : cases) {
        EXPECT_EQ(ReadInformation("<filtercapable>" + text + "</filtercapable>").FilterCapable,
                  capable)
            << text;
    }
    EXPECT_FALSE(ReadInformation("<filtercapable>TRUE</filtercapable>"
                                 "<filtercapable>no</filtercapable>")
                     .FilterCapable);
}

TEST(DeviceFileTest, DeviceTypeWordsAreComparedInUpperCase) {
    const std::vector<std::pair<std::string, TCVDeviceType>> cases = {
        {"PRESSANDUNPRESS", TCVDeviceType::PressAndUnpress},
        {"PRESSONLY", TCVDeviceType::PressOnly},
        {"pressonly", TCVDeviceType::PressOnly},
        {"PressAndRepeat", TCVDeviceType::PressAndRepeat},
        {"pressrepeatunpress", TCVDeviceType::PressRepeatUnpress},
        {"PRESS ONLY", TCVDeviceType::PressAndUnpress},
        {"", TCVDeviceType::PressAndUnpress},
        {"2", TCVDeviceType::PressAndUnpress},
    };
    for (const auto& [word, type] : cases) {
        EXPECT_EQ(ReadInformation("<devicetype>" + word + "</devicetype>").DeviceType, type)
            << word;
    }
    // An unknown word leaves the type that an earlier element gave.
    EXPECT_EQ(ReadInformation("<devicetype>PRESSONLY</devicetype><devicetype>bad</devicetype>")
                  .DeviceType,
              TCVDeviceType::PressOnly);
    EXPECT_EQ(ReadInformation("<devicetype>PRESSONLY</devicetype>"
                              "<devicetype>PRESSANDREPEAT</devicetype>")
                  .DeviceType,
              TCVDeviceType::PressAndRepeat);
}

TEST(DeviceFileTest, MissingPropertiesKeepTheirDefaultsAndEmptyPathsGiveTheFolder) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "device.xml";
    for (const std::string document :
         {"<device/>", "<device><information/><buttons/></device>",
          "<device>\n  <!-- nothing -->\n  <information>\n  </information>\n</device>"}) {
        WriteFile(file, document);
        const TCVDevice device = ReadDeviceDescription(file);
        EXPECT_EQ(device, TCVDevice{}) << document;
    }

    WriteFile(file,
              "<device><information><image/><clientname></clientname><name/>"
              "</information></device>");
    const TCVDevice device = ReadDeviceDescription(file);
    const std::string folderPrefix =
        folder.Path().string() + static_cast<char>(fs::path::preferred_separator);
    EXPECT_EQ(device.Image, folderPrefix);
    EXPECT_EQ(device.ClientName, folderPrefix);
    EXPECT_EQ(device.Name, "");
}

TEST(DeviceFileTest, EveryUnreadableDescriptionIsAnErrorNamingTheFileAndTheReason) {
    struct Case {
        std::string fixture;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"device/not-xml.xml", "is not an XML document (no element found)"},
        {"device/malformed.xml", "not well-formed XML (Start-end tags mismatch, line 3)"},
        {"device/wrong-root.xml", "the root element is \"remote\", not \"device\""},
        {"device/two-roots.xml", "more than one top-level element"},
        {"device/empty.xml", "is not an XML document (no element found)"},
        {"device/button-without-caption.xml",
         "line 5: element \"button\" has no attribute \"caption\""},
        {"device/button-without-id.xml", "line 5: element \"button\" has no attribute \"id\""},
        {"device/button-without-image.xml",
         "line 5: element \"button\" has no attribute \"image\""},
        {"device/bom-button-without-id.xml", "line 2: element \"button\" has no attribute \"id\""},
#ifdef _WIN32
        {"device/no-such-file.xml", "cannot be opened ("},  // the system's own words
#else
        {"device/no-such-file.xml", "cannot be opened (No such file or directory)"},
#endif
        {"device", "is a folder, not a file"},
    };
    for (const Case& c : cases) {
        const fs::path file = StoreFixture(c.fixture);
        try {
            ReadDeviceDescription(file);
            ADD_FAILURE() << c.fixture << " was read";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.File(), file);
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos)
                << c.fixture << ": " << e.Reason();
            EXPECT_EQ(std::string(e.what()).rfind(file.string() + ": ", 0), 0U) << e.what();
        }
    }
}

// The same device.xml in several encodings: the name "Café €" must come out in UTF-8.
TEST(DeviceFileTest, DeclaredEncodingsAreHonoured) {
    const std::string cafe = "Caf\xC3\xA9";
    struct Case {
        std::string label;
        std::string bytes;
        std::string name;
    };
    const auto utf16 = [](std::string_view text, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char c : text) {
            const char low = c;
            bytes += bigEndian ? std::string{'\0', low} : std::string{low, '\0'};
        }
        return bytes;
    };
    // "Caf" + U+00E9 in UTF-16 is plain: every other character is ASCII.
    std::string little = utf16(
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><device><information>"
        "<name>Caf",
        false);
    little += std::string("\xE9\x00", 2) + utf16("</name></information></device>", false).substr(2);
    std::string big = utf16("<device><information><name>Caf", true);
    big += std::string("\x00\xE9", 2) + utf16("</name></information></device>", true).substr(2);

    const std::vector<Case> cases = {
        {"UTF-8 without declaration",
         "<device><information><name>" + cafe + "</name></information></device>", cafe},
        {"UTF-8 with a byte-order mark and a declaration",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><device><information><name>" +
             cafe + "</name></information></device>",
         cafe},
        {"UTF-16 little-endian with a byte-order mark", little, cafe},
        {"UTF-16 big-endian with a byte-order mark", big, cafe},
        {"ISO-8859-1 declaration",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<device><information><name>Caf\xE9"
         "</name></information></device>",
         cafe},
        {"windows-1252 declaration",
         "<?xml version='1.0' encoding='windows-1252' ?><device><information><name>Caf\xE9 \x80"
         "</name></information></device>",
         cafe + " \xE2\x82\xAC"},
    };
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "device.xml";
    for (const Case& c : cases) {
        WriteFile(file, c.bytes);
        EXPECT_EQ(ReadDeviceDescription(file).Name, c.name) << c.label;
    }

    WriteFile(file, "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><device/>");
    try {
        ReadDeviceDescription(file);
        ADD_FAILURE() << "an unsupported encoding was read";
    } catch (const StoreError& e) {
        EXPECT_NE(e.Reason().find("\"shift_jis\", which is not supported"), std::string::npos)
            << e.Reason();
    }
}

TEST(DeviceFileTest, NoExternalEntityIsFetchedOrExpanded) {
    TemporaryFolder folder;
    const fs::path secret = folder.Path() / "secret.txt";
    WriteFile(secret, "SECRET");
    const fs::path file = folder.Path() / "device.xml";
    WriteFile(file,
              "<?xml version=\"1.0\"?>\n"
              "<!DOCTYPE device [\n"
              "  <!ENTITY secret SYSTEM \"file://" +
                  secret.string() +
                  "\">\n"
                  "  <!ENTITY remote SYSTEM \"http://127.0.0.1:9/never\">\n"
                  "]>\n"
                  "<device><information><name>&secret;</name>"
                  "<manufacturer>&remote;&amp;&#65;</manufacturer></information>"
                  "<buttons><button caption=\"&secret;\" id=\"1\" image=\"x\"/></buttons>"
                  "</device>");
    const TCVDevice device = ReadDeviceDescription(file);
    EXPECT_EQ(device.Name.find("SECRET"), std::string::npos);
    EXPECT_EQ(device.Name, "&secret;");  // left as it is written
    EXPECT_EQ(device.Manufacturer, "&remote;&A");
    ASSERT_EQ(device.ButtonTemplate.size(), 1U);
    EXPECT_EQ(device.ButtonTemplate[0].Caption.find("SECRET"), std::string::npos);
}

TEST(DeviceFileTest, PathsAreBuiltFromTheFolderOfTheFileAsGiven) {
    EXPECT_EQ(FolderPrefix("/a/b/device.xml"), "/a/b/");
    EXPECT_EQ(FolderPrefix("device.xml"), "");
#ifdef _WIN32
    EXPECT_EQ(JoinDeviceRelative("/a/b/", "pics\\x.jpg"), "/a/b/pics\\x.jpg");  // a separator too
#else
    EXPECT_EQ(JoinDeviceRelative("/a/b/", "pics\\x.jpg"), "/a/b/pics/x.jpg");
#endif
    EXPECT_EQ(JoinDeviceRelative("C:\\odd\\", "x.jpg"), "C:\\odd\\x.jpg");  // prefix untouched
    EXPECT_EQ(JoinDeviceRelative("/a/", "rectangle|1|2|3|4"), "/a/rectangle|1|2|3|4");
}

}  // namespace
}  // namespace corvane
