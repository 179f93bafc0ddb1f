#include "engine/shared_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/action.h"
#include "engine/shared_command.h"

namespace corvane {
namespace {

TEST(SharedTextTest, ACopySharesTheTextAndAnAssignmentReplacesOnlyItsOwn) {
    const SharedText original = "variable-set|mode|tv";
    SharedText copy = original;
    EXPECT_TRUE(copy.SharesWith(original));
    EXPECT_EQ(copy, "variable-set|mode|tv");

    copy = std::string("variable-set|mode|radio");
    EXPECT_EQ(original, "variable-set|mode|tv");
    EXPECT_EQ(copy, "variable-set|mode|radio");
    EXPECT_FALSE(copy.SharesWith(original));

    SharedText moved = std::move(copy);
    EXPECT_EQ(moved, "variable-set|mode|radio");
}

TEST(SharedTextTest, ReadsLikeAString) {
    const SharedText empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.str(), "");
    EXPECT_EQ(SharedText(""), empty);

    const SharedText text = std::string_view("Volume up");
    const std::string& asString = text;
    const std::string_view asView = text;
    EXPECT_EQ(asString, "Volume up");
    EXPECT_EQ(asView, "Volume up");
    EXPECT_EQ(text.size(), 9U);
    EXPECT_EQ(std::string(text.c_str()), "Volume up");
    EXPECT_EQ("Press " + text, "Press Volume up");
    EXPECT_EQ(text, std::string("Volume up"));
    EXPECT_LT(text, SharedText("Volume upper"));
    EXPECT_NE(text, SharedText("Volume down"));  // equal texts compare equal unshared too
    EXPECT_EQ(text, SharedText("Volume up"));
}

TEST(SharedTextTest, ActionsStayValuesWhenTheirCopiesChange) {
    TCVActionArray script{{0, "Set", "variable-set|a|1", 0, "1616variables.bmp"}};
    const TCVActionArray original = script;
    script[0].Command = "variable-set|a|2";
    script[0].Caption = "";
    EXPECT_EQ(original[0].Command, "variable-set|a|1");
    EXPECT_EQ(original[0].Caption, "Set");
    EXPECT_NE(script, original);
}

// Copies of one text made and dropped on several threads at once leave it whole.
TEST(SharedTextTest, CopiesMayBeMadeOnSeveralThreadsAtOnce) {
    const SharedText text = "keyboard|event|65|True|False|False|False|0";
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&text] {
            for (int i = 0; i < 10000; ++i) {
                std::vector<SharedText> copies(4, text);
                if (copies.back() != "keyboard|event|65|True|False|False|False|0") {
                    ADD_FAILURE();
                    return;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(text, "keyboard|event|65|True|False|False|False|0");
}

// A plain text's block is its count and its characters: sharing the class with
// SharedCommand adds nothing to it, and a text is still one pointer.
TEST(SharedTextTest, APlainTextKeepsOnlyItsCountAndCharacters) {
    struct CountAndCharacters {
        std::atomic<std::uint32_t> references;
        std::string text;
    };
    static_assert(sizeof(shared_text_detail::Block<void>) == sizeof(CountAndCharacters));
    static_assert(sizeof(SharedText) == sizeof(void*));
    static_assert(sizeof(SharedCommand) == sizeof(void*));
}

}  // namespace
}  // namespace corvane
