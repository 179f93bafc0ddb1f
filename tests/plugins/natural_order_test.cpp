#include "plugins/natural_order.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(NaturalOrderTest, SortsAListIntoOneOrderWhateverItStartsFrom) {
    std::vector<std::string> names{"10.so", "2.so",  "b.so",   "1.so",  "A.so",
                                   "a.so",  "01.so", "a10.so", "a9.so", ".so"};
    const std::vector<std::string> expected{".so",  "01.so", "1.so",  "2.so",   "10.so",
                                            "A.so", "a.so",  "a9.so", "a10.so", "b.so"};
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::string> sorted = names;
        std::sort(sorted.begin(), sorted.end(), NaturalLess);
        EXPECT_EQ(sorted, expected);
        std::reverse(names.begin(), names.end());
    }
}

}  // namespace
}  // namespace corvane
