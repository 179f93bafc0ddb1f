#include "engine/text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(TextTest, StartsAndEndsWithCompareExactly) {
    EXPECT_TRUE(StartsWith("variable-setting|a|b", "variable-set"));
    EXPECT_TRUE(StartsWith("", ""));
    EXPECT_TRUE(StartsWith("abc", ""));
    EXPECT_FALSE(StartsWith("ab", "abc"));
    EXPECT_FALSE(StartsWith("Variable-set", "variable-set"));

    EXPECT_TRUE(EndsWith("condition-ifif|a|b|True", "|True"));
    EXPECT_FALSE(EndsWith("condition-ifif|a|b|true", "|True"));
    EXPECT_FALSE(EndsWith("True", "|True"));
    EXPECT_TRUE(EndsWith("abc", ""));
}

TEST(TextTest, SplitFieldsKeepsEveryEmptyField) {
    const struct {
        std::string_view text;
        std::vector<std::string> fields;
    } cases[] = {
        {"", {""}},       {"a|", {"a", ""}},
        {"|", {"", ""}},  {"a||b", {"a", "", "b"}},
        {"abc", {"abc"}}, {"|a|b|", {"", "a", "b", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(SplitFields('|', c.text), ElementsAreArray(c.fields)) << c.text;
    }
}

TEST(TextTest, SplitFieldsAppendsToAGivenList) {
    TextList target{"kept"};
    TextList& result = SplitFields('|', "a|b", target);
    EXPECT_EQ(&result, &target);
    EXPECT_THAT(target, ElementsAre("kept", "a", "b"));
}

TEST(TextTest, FillingAddsEmptyFieldsButNeverRemoves) {
    TextList fields{"a"};
    FillFields(fields, 3);
    EXPECT_THAT(fields, ElementsAre("a", "", ""));
    FillFields(fields, 2);
    EXPECT_THAT(fields, ElementsAre("a", "", ""));
    EXPECT_THAT(SplitCommand("x|y|z|w", 2), ElementsAre("x", "y", "z", "w"));
}

TEST(TextTest, FieldViewsMatchSplittingAndFillingUp) {
    for (const std::string_view text : {"", "a", "a|", "|", "a||b", "plugin|x.so|a||b|"}) {
        const TextList fields = SplitCommand(text, 6);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(FieldAt(text, i), fields[i]) << text << " field " << i;
        }
    }
    EXPECT_EQ(TextAfterFields("plugin|x.so|a||b|", 2), "a||b|");
    EXPECT_EQ(TextAfterFields("plugin|x.so|", 2), "");
    EXPECT_EQ(TextAfterFields("plugin|x.so", 2), "");
    EXPECT_EQ(TextAfterFields("a|b", 0), "a|b");
}

TEST(TextTest, AppendUtf8WritesEachLengthOfSequence) {
    const struct {
        char32_t codePoint;
        std::string_view bytes;
    } cases[] = {
        {U'\0', std::string_view("\0", 1)},
        {U'A', "A"},
        {U'\u007F', "\x7F"},
        {U'\u0080', "\xC2\x80"},
        {U'\u00E9', "\xC3\xA9"},
        {U'\u07FF', "\xDF\xBF"},
        {U'\u0800', "\xE0\xA0\x80"},
        {U'\u20AC', "\xE2\x82\xAC"},
        {U'\uFFFD', "\xEF\xBF\xBD"},
        {U'\U00010000', "\xF0\x90\x80\x80"},
        {U'\U0001F600', "\xF0\x9F\x98\x80"},
        {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
    };
    std::string all = "x";
    std::string expected = "x";
    for (const auto& c : cases) {
        std::string out;
        AppendUtf8(out, c.codePoint);
        EXPECT_EQ(out, c.bytes) << static_cast<unsigned long>(c.codePoint);
        AppendUtf8(all, c.codePoint);
        expected += c.bytes;
    }
    EXPECT_EQ(all, expected);  // appends, never replaces
}

}  // namespace
}  // namespace corvane
