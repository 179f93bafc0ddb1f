#include "store/save_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

TEST(SaveRecordTest, EveryNameComesBackWhateverBytesItHolds) {
    SaveRecord record;
    record.replaced = {{"remote", "0.xml"}, {"tab\there\nand 100%", "10.xml"}};
    record.setAside = {{"remote", "old profile.xml"}, {"\x01\x7f%41", "a%.xml"}};
    SaveRecord read;
    std::string failure;
    ASSERT_TRUE(ParseSaveRecord(SaveRecordText(record), read, failure)) << failure;
    EXPECT_EQ(read, record);

    ASSERT_TRUE(ParseSaveRecord(SaveRecordText(SaveRecord{}), read, failure)) << failure;
    EXPECT_TRUE(read.Empty());
}

// A record is carried out at start whoever wrote it, so only the renames that a save
// makes inside a profiles folder may come out of one.
TEST(SaveRecordTest, ATextThatIsNotAWholeRecordOfASaveIsRefused) {
    const std::string header = "corvane-save 1\n";
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut short before its end", header + "replace\tremote\t0.xml\n"},
        {"cut short inside a line", header + "replace\tremote\t0.xml\nen"},
        {"no line feed after the end", header + "end"},
        {"another header", "corvane-save 2\nend\n"},
        {"an unknown kind", header + "remove\tremote\t0.xml\nend\n"},
        {"a missing field", header + "replace\tremote\nend\n"},
        {"an extra field", header + "replace\tremote\t0.xml\tx\nend\n"},
        {"a folder that is a path", header + "replace\ta/b\t0.xml\nend\n"},
        {"a folder above", header + "replace\t..\t0.xml\nend\n"},
        {"the Devices folder itself", header + "set-aside\t.\t0.xml\nend\n"},
        {"an empty folder", header + "replace\t\t0.xml\nend\n"},
        {"an escaped slash", header + "set-aside\tremote\t..%2Fx.xml\nend\n"},
        {"a NUL byte", header + "set-aside\tremote\t%00.xml\nend\n"},
        {"a broken escape", header + "replace\tremote%4\t0.xml\nend\n"},
        {"a replaced file that is not a position", header + "replace\tremote\tnotes.xml\nend\n"},
        {"a position with a leading zero", header + "replace\tremote\t01.xml\nend\n"},
        {"a replaced file that is not a profile", header + "replace\tremote\t0.txt\nend\n"},
        {"a set-aside file that is not a profile", header + "set-aside\tremote\tdevice.XML\nend\n"},
        {"lines after the end", header + "end\nreplace\tremote\t0.xml\n"},
    };
    for (const auto& c : cases) {
        SaveRecord read;
        std::string failure;
        EXPECT_FALSE(ParseSaveRecord(c.text, read, failure)) << c.why;
        EXPECT_FALSE(failure.empty()) << c.why;
    }
}

TEST(SaveRecordTest, OnlyTheTemporariesOfSavesAreTakenForThem) {
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {"0.xml.corvane-tmp", true},
        {"12.xml.corvane-tmp", true},
        {"3.xml.tmp", true},
        {"a.xml.corvane-tmp", false},
        {"01.xml.tmp", false},
        {"0.xml", false},
        {"notes.tmp", false},
        {".xml.tmp", false},
        {"0.xml.corvane-tmp.bak", false},
        {"0.XML.tmp", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSaveTemporaryName(c.name), c.temporary) << c.name;
    }
    EXPECT_EQ(SaveTemporaryFor("/d/remote/profiles/0.xml").filename(), "0.xml.corvane-tmp");
}

}  // namespace
}  // namespace corvane
