// Texts converted between UTF-8 and the ANSI code page of the system.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/windows/code_page.h"

namespace corvane {
namespace {

TEST(CodePageTest, AsciiAndEmptyTextsPassUnchanged) {
    for (const std::string& text :
         {std::string(), std::string("C:\\Program Files\\x.exe"), std::string("a\0b", 3)}) {
        EXPECT_EQ(Utf8ToAnsi(text), text);
        EXPECT_EQ(AnsiToUtf8(text), text);
    }
}

TEST(CodePageTest, ConvertsLettersOfTheWesternCodePage) {
    if (GetACP() != 1252) {
        GTEST_SKIP() << "the system's ANSI code page is " << GetACP() << ", not 1252";
    }
    const std::string utf8 =
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE2\x82\xAC";  // "Grüße €"
    const std::string ansi =
        "Gr\xFC\xDF"
        "e \x80";
    EXPECT_EQ(Utf8ToAnsi(utf8), ansi);
    EXPECT_EQ(AnsiToUtf8(ansi), utf8);
}

TEST(CodePageTest, CharactersTheCodePageLacksBecomeItsDefaultCharacter) {
    if (GetACP() != 1252) {
        GTEST_SKIP() << "the system's ANSI code page is " << GetACP() << ", not 1252";
    }
    EXPECT_EQ(Utf8ToAnsi("a\xE4\xB8\xAD"
                         "b"),
              "a?b");  // a CJK letter between
}

TEST(CodePageTest, InvalidUtf8DoesNotCutTheText) {
    const std::string ansi = Utf8ToAnsi(
        "a\xFF"
        "b");
    ASSERT_EQ(ansi.size(), 3U);
    EXPECT_EQ(ansi.front(), 'a');
    EXPECT_EQ(ansi.back(), 'b');
}

}  // namespace
}  // namespace corvane
