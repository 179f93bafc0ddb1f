#include "store/written_profile_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "store/profile_file.h"
#include "store/store_error.h"
#include "store/text_pool.h"
#include "store_test_support.h"

namespace corvane {
namespace {

using testing::DeviceWithButtons;
using testing::SeededProfile;

// A profile whose texts hold every character that the writer escapes or keeps as it is.
TCVProfile ProfileWithEveryKindOfText(const TCVDevice& device) {
    TCVProfile profile = SeededProfile(device);
    profile.Caption = "Tom & \"Jerry\" <1>\ttab";
    profile.Buttons[0].Filtered = true;
    profile.Buttons[0].PressedActions = {
        {0, "Say \"hi\"", "execute-program|echo|a<b && c>d|", 0, "1616run.bmp"},
        {1, "Line\nbreak", "a\r\nb\tc\x01 \xE2\x82\xAC", 255, ""},
        {0, "", "", 3, " "}};
    profile.Buttons[0].RepeatedActions = {{7, "r", "]]>", 1, "x.bmp"}};
    profile.Buttons[2].UnpressedActions = {{0, "u", "'quoted'", 0, "u.bmp"}};
    return profile;
}

struct Outcome {
    bool read = false;
    TCVProfile profile;
};

Outcome ReadFast(std::string_view document, const TCVProfile& seeded) {
    TextPool texts;
    ProfileReadBuffers buffers;
    Outcome outcome{false, seeded};
    outcome.read = ReadWrittenProfile(document, outcome.profile, texts, buffers);
    return outcome;
}

Outcome ReadThroughTree(std::string_view document, const TCVProfile& seeded) {
    TextPool texts;
    Outcome outcome{false, seeded};
    try {
        outcome.read = ReadProfileTree("profile.xml", document, outcome.profile, nullptr, texts);
    } catch (const StoreError&) {
        outcome.read = false;
    }
    return outcome;
}

// Whatever the reader of the written form accepts, the general reader reads the same
// way; what it refuses it leaves untouched.
void ExpectSameAsTree(std::string_view document, const TCVProfile& seeded) {
    const Outcome fast = ReadFast(document, seeded);
    if (!fast.read) {
        EXPECT_EQ(fast.profile, seeded) << document;
        return;
    }
    const Outcome tree = ReadThroughTree(document, seeded);
    EXPECT_TRUE(tree.read) << document;
    EXPECT_EQ(fast.profile, tree.profile) << document;
}

TEST(WrittenProfileReaderTest, ReadsWhatTheWriterWritesAsTheGeneralReaderDoes) {
    const TCVDevice device = DeviceWithButtons({4, 9, -2, 5});
    const TCVProfile written = ProfileWithEveryKindOfText(device);
    TCVProfile empty;
    empty.Caption = "No buttons";
    for (const TCVProfile& profile : {written, SeededProfile(device), empty}) {
        const std::string document = ProfileDocument(profile);
        const TCVProfile seeded = profile.Buttons.empty() ? TCVProfile{} : SeededProfile(device);
        const Outcome fast = ReadFast(document, seeded);
        ASSERT_TRUE(fast.read) << document;
        EXPECT_EQ(fast.profile, profile);
        ExpectSameAsTree(document, seeded);
    }
}

TEST(WrittenProfileReaderTest, LeavesEveryOtherFormToTheGeneralReader) {
    const TCVDevice device = DeviceWithButtons({1, 2});
    const TCVProfile seeded = SeededProfile(device);
    const std::string action =
        "<action eventtype=\"pressed\" type=\"0\" caption=\"c\" indentation=\"1\" image=\"i\">";
    const auto document = [](const std::string& buttons) {
        return "<corvaneconfiguration><profile caption=\"P\"><buttons>" + buttons +
               "</buttons></profile></corvaneconfiguration>";
    };
    const auto button = [](const std::string& attributes, const std::string& content) {
        return "<button " + attributes + ">" + content + "</button>";
    };
    const std::string plain = "id=\"1\" caption=\"b\" filtered=\"true\"";
    struct Case {
        std::string document;
        bool written;  // in the written form
    };
    const std::vector<Case> cases = {
        {document(button(plain, action + "cmd</action>")), true},
        {document(button(plain, action + "</action>")), true},
        {document(button("id=\"0x2\" caption=\"b\" filtered=\"&#116;rue\"", "")), true},
        {document(button(plain, action + "a&#13;b&#9;</action>")), true},
        {document(button(plain, action + "a\r\nb</action>")), false},
        {document(button(plain, action + "&apos;&#x41;&foo;</action>")), false},
        {document(button(plain, action + "<![CDATA[x]]></action>")), false},
        {document(button(plain, action + "a<!-- c -->b</action>")), false},
        {document(button(plain, action + "&#0;</action>")), false},
        {document(button("filtered=\"true\" id=\"1\" caption=\"b\"", "")), false},
        {document(button("id=\"1\" caption=\"a\tb\" filtered=\"true\"", "")), false},
        {document(button("id = \"1\" caption=\"b\" filtered=\"true\"", "")), false},
        {document(button("id=\"&#49;\" caption=\"b\" filtered=\"true\"", "")), false},
        {document(button(plain,
                         "<action eventtype=\"released\" type=\"0\" caption=\"c\" "
                         "indentation=\"1\" image=\"i\"/>")),
         false},
        {document(button(plain, "")) + " ", false},
        {document(button(plain, "")) + "<more/>", false},
        {"\xEF\xBB\xBF" + document(button(plain, "")), false},
        {"<?xml version=\"1.0\"?>" + document(button(plain, "")), false},
        {document(" " + button(plain, "")), false},
        {document(button(plain, "")).substr(0, 60), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFast(c.document, seeded).read, c.written) << c.document;
        ExpectSameAsTree(c.document, seeded);
    }
}

// Every form of number in "type" and "indentation" gives the low 8 bits of what the
// shared integer conversion reads, as the general reader gives them.
TEST(WrittenProfileReaderTest, ReadsTheNumbersAsTheGeneralReaderDoes) {
    const TCVDevice device = DeviceWithButtons({1});
    const TCVProfile seeded = SeededProfile(device);
    struct Case {
        std::string number;
        std::uint8_t low8;
    };
    const std::vector<Case> cases = {
        {"0", 0},     {"7", 7},      {"42", 42},     {"255", 255}, {"256", 0},        {"999", 231},
        {"007", 7},   {"1000", 232}, {"65791", 255}, {"-1", 255},  {"+5", 5},         {" 5", 5},
        {"0x1F", 31}, {"12a", 0},    {"", 0},        {"x", 0},     {"4294967296", 0},
    };
    for (const Case& c : cases) {
        const std::string document =
            "<corvaneconfiguration><profile caption=\"P\"><buttons><button id=\"1\" "
            "caption=\"b\" filtered=\"false\"><action eventtype=\"pressed\" type=\"" +
            c.number + "\" caption=\"c\" indentation=\"" + c.number +
            "\" image=\"i\">cmd</action></button></buttons></profile></corvaneconfiguration>";
        const Outcome fast = ReadFast(document, seeded);
        ASSERT_TRUE(fast.read) << c.number;
        ASSERT_EQ(fast.profile.Buttons[0].PressedActions.size(), 1U) << c.number;
        const TCVAction& action = fast.profile.Buttons[0].PressedActions[0];
        EXPECT_EQ(action.Kind, c.low8) << c.number;
        EXPECT_EQ(action.Indentation, c.low8) << c.number;
        ExpectSameAsTree(document, seeded);
    }
}

TEST(WrittenProfileReaderTest, AgreesWithTheGeneralReaderOnDamagedDocuments) {
    // Two buttons with ID 4: the file's second one is read into the first.
    const TCVDevice device = DeviceWithButtons({4, 9, -2, 4});
    const TCVProfile seeded = SeededProfile(device);
    const std::string written = ProfileDocument(ProfileWithEveryKindOfText(device));
    const std::string replacements[] = {"<", ">", "&", "\"",    "'",  " ", "\r",   "\t",
                                        "/", "=", "x", "&amp;", "&#", ";", "<!--", "\0"};
    std::mt19937 random(16);
    std::uniform_int_distribution<std::size_t> at(0, written.size() - 1);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(replacements) - 1);
    std::uniform_int_distribution<std::size_t> length(0, 3);
    int stillWritten = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = written;
        const std::string& replacement = replacements[pick(random)];
        const std::size_t where = at(random);
        damaged.replace(where, std::min(length(random), damaged.size() - where),
                        replacement.empty() ? std::string(1, '\0') : replacement);
        stillWritten += ReadFast(damaged, seeded).read ? 1 : 0;
        ExpectSameAsTree(damaged, seeded);
    }
    EXPECT_GT(stillWritten, 0);  // some damage leaves the written form (a changed text)
}

}  // namespace
}  // namespace corvane
