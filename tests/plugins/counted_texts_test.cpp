#include "plugins/counted_texts.h"

#include <corvane/plugin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

std::vector<std::string> ReadAll(const char* const* array) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < CountedLength(array); ++i) {
        texts.push_back(CountedText(array, i));
    }
    return texts;
}

TEST(CountedTextsTest, ReadsTheCountInFrontOfTheElements) {
    // The reference count in front of the count is never read: any value will do.
    static CRVNP_TEXT_ARRAY(3) several = {12345, 3, {"one", nullptr, "three"}};
    static CRVNP_TEXT_ARRAY(3) fewerThanRoom = {-1, 2, {"one", "two", "not counted"}};
    static CRVNP_TEXT_ARRAY(1) none = {-1, 0, {"not counted"}};
    static CRVNP_TEXT_ARRAY(1) negative = {-1, -5, {"not counted"}};

    EXPECT_EQ(ReadAll(several.Items), (std::vector<std::string>{"one", "", "three"}));
    EXPECT_EQ(ReadAll(fewerThanRoom.Items), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(CountedLength(none.Items), 0U);
    EXPECT_EQ(CountedLength(negative.Items), 0U);
    EXPECT_EQ(CountedLength(nullptr), 0U);
    EXPECT_EQ(several.RefCount, 12345);
}

TEST(CountedTextsTest, NullTextIsEmpty) {
    EXPECT_EQ(CopyText(nullptr), "");
    EXPECT_EQ(CopyText("text"), "text");
}

}  // namespace
}  // namespace corvane
