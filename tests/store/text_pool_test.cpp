#include "store/text_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace corvane {
namespace {

// Texts that a lookup must tell apart although they look alike: a prefix of another, the
// same length, short enough to sit in the block and long enough to need storage of its own.
const std::vector<std::string> kAlike = {
    "a",
    "b",
    "ab",
    "ba",
    "1616run.bmp",
    "1616run.bm",
    "1616run.bmpx",
    "keyboard|event|65|True|False|False|False|0",
    "keyboard|event|66|True|False|False|False|0",
    "keyboard|event|65|True|False|False|False|",
    std::string("nul\0inside", 10),
    std::string("nul\0outside", 11),
};

TEST(TextPoolTest, EqualTextsShareOneCopyAndDifferentTextsStayApart) {
    TextPool pool;
    std::vector<SharedText> first;
    for (const std::string& text : kAlike) {
        first.push_back(pool.Text(text));
    }
    for (std::size_t i = 0; i < kAlike.size(); ++i) {
        SCOPED_TRACE(i);
        const SharedText again = pool.Text(std::string(kAlike[i]));
        EXPECT_EQ(again.str(), kAlike[i]);
        EXPECT_TRUE(again.SharesWith(first[i]));
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(first[j].SharesWith(first[i]));
        }
    }
}

TEST(TextPoolTest, EmptyTextIsNeverPooled) {
    TextPool pool;
    EXPECT_TRUE(pool.Text("").empty());
    EXPECT_TRUE(pool.Command("").empty());
    EXPECT_EQ(pool.Text("x").str(), "x");
}

// Thousands of texts make the table grow many times: every text must still be found,
// shared with its first copy, and copies must outlive the pool.
TEST(TextPoolTest, TextsAreFoundAfterTheTableGrew) {
    constexpr int kTexts = 5000;
    std::vector<SharedText> first;
    std::vector<SharedCommand> commands;
    {
        TextPool pool;
        for (int i = 0; i < kTexts; ++i) {
            first.push_back(pool.Text("caption " + std::to_string(i)));
            commands.push_back(pool.Command("variable-increment|v" + std::to_string(i) + "|1"));
        }
        for (int i = 0; i < kTexts; ++i) {
            SCOPED_TRACE(i);
            const SharedText text = pool.Text("caption " + std::to_string(i));
            EXPECT_TRUE(text.SharesWith(first[static_cast<std::size_t>(i)]));
            const SharedCommand command =
                pool.Command("variable-increment|v" + std::to_string(i) + "|1");
            EXPECT_TRUE(command.SharesWith(commands[static_cast<std::size_t>(i)]));
        }
    }
    for (int i = 0; i < kTexts; ++i) {
        EXPECT_EQ(first[static_cast<std::size_t>(i)].str(), "caption " + std::to_string(i));
        EXPECT_EQ(commands[static_cast<std::size_t>(i)].str(),
                  "variable-increment|v" + std::to_string(i) + "|1");
    }
}

}  // namespace
}  // namespace corvane
