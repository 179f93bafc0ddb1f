#include "engine/natural_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace corvane {
namespace {

TEST(NaturalOrderTest, OrdersPairs) {
    const struct {
        std::string before;
        std::string after;
    } cases[] = {
        {"2.so", "10.so"},
        {"9.so", "10.so"},
        {"x9y.so", "x10y.so"},
        {"a.so", "a1.so"},  // "." sorts before digits
        {"1.so", "a.so"},   // digits before letters
        {"apple.so", "Banana.so"},
        {"B.so", "b.so"},   // equal but for case: plain bytes decide
        {"01.so", "1.so"},  // equal values: plain bytes decide
        {"a1b2.so", "a1b10.so"},
        // Runs longer than any integer type compare without overflow.
        {"99999999999999999999.so", "100000000000000000000.so"},
        {"0000000000000000000000002.so", "10.so"},
        {"", "a"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(NaturalLess(c.before, c.after)) << c.before << " < " << c.after;
        EXPECT_FALSE(NaturalLess(c.after, c.before)) << c.after << " !< " << c.before;
    }
    EXPECT_FALSE(NaturalLess("same.so", "same.so"));
}

TEST(NaturalOrderTest, NumbersCompareByValueAndLettersWithoutCase) {
    const std::vector<std::string> sorted = {"",        "-x",      "0.xml",
                                             "01.xml",  "1.xml",   "1a.xml",
                                             "2.xml",   "9.xml",   "10.xml",
                                             "11.xml",  "100.xml", "99999999999999999999.xml",
                                             "a.xml",   "A1.xml",  "a2.xml",
                                             "A10.xml", "apple",   "Banana",
                                             "banana",  "cherry",  "\xC3\xA9t\xC3\xA9"};
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_FALSE(NaturalLess(sorted[i], sorted[i])) << sorted[i];
        for (std::size_t j = i + 1; j < sorted.size(); ++j) {
            EXPECT_TRUE(NaturalLess(sorted[i], sorted[j])) << sorted[i] << " < " << sorted[j];
            EXPECT_FALSE(NaturalLess(sorted[j], sorted[i])) << sorted[j] << " < " << sorted[i];
        }
    }

    std::vector<std::string> shuffled = sorted;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    SortNatural(shuffled);
    EXPECT_EQ(shuffled, sorted);
}

}  // namespace
}  // namespace corvane
