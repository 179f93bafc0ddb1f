#include "platform/case_rules.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(CaseRulesTest, LettersThatDifferOnlyInCaseMeetInOneForm) {
    const CaseRules rules("C.UTF-8");
    const struct {
        char32_t letter;
        char32_t folded;
    } cases[] = {
        {U'A', U'a'},           {U'a', U'a'}, {U'Z', U'z'},           {U'\u00C9', U'\u00E9'},  // É
        {U'\u00E9', U'\u00E9'},                                                                // é
        {U'\u03A3', U'\u03C3'},                                                                // Σ
        {U'\u03C2', U'\u03C3'},  // final sigma meets Σ and σ
        {U'\u0416', U'\u0436'},  // Ж
        {U'1', U'1'},           {U'|', U'|'}, {U'\u20AC', U'\u20AC'},  // no case
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules.Fold(c.letter), c.folded) << static_cast<unsigned long>(c.letter);
    }
}

TEST(CaseRulesTest, AnUnknownLocaleStillFoldsAsciiLetters) {
    const CaseRules rules("no-such-locale");
    EXPECT_EQ(rules.Fold(U'Q'), U'q');
    EXPECT_EQ(rules.Fold(U'q'), U'q');
    EXPECT_EQ(rules.Fold(U'@'), U'@');
}

}  // namespace
}  // namespace corvane
