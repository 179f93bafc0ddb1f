#include "actions/process/shell_words.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Words = std::vector<std::string>;

TEST(ShellWordsTest, SplitsLikeAShellWithoutExpanding) {
    const std::vector<std::pair<std::string, Words>> cases{
        {"", {}},
        {"  \t\n ", {}},
        {"a b  c", {"a", "b", "c"}},
        {"'two words' \"and more\"", {"two words", "and more"}},
        {"a'b'\"c\"d", {"abcd"}},
        {"'' \"\"", {"", ""}},
        {R"('it''s' "say \"hi\"")", {"its", R"(say "hi")"}},
        {R"(one\ word back\\slash \'q)", {"one word", R"(back\slash)", "'q"}},
        {R"("\$ \` \\ \a")", {R"($ ` \ \a)"}},
        {R"('\n stays')", {R"(\n stays)"}},
        {"line\\\ncontinued", {"linecontinued"}},
        {"end\\", {"end\\"}},
        {"$HOME ~ *.txt `id` $(id) a;b c|d >out #x",
         {"$HOME", "~", "*.txt", "`id`", "$(id)", "a;b", "c|d", ">out", "#x"}},
        {"Prüfung 'ü ✓'", {"Prüfung", "ü ✓"}},
    };
    for (const auto& [text, words] : cases) {
        SCOPED_TRACE(text);
        const std::optional<Words> split = SplitShellWords(text);
        ASSERT_TRUE(split.has_value());
        EXPECT_EQ(*split, words);
    }
}

TEST(ShellWordsTest, UnclosedQuotesAreRejected) {
    for (const char* text : {"'open", "\"open", "a 'b\" c", R"("ends with \")"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(SplitShellWords(text).has_value());
    }
}

}  // namespace
}  // namespace corvane
