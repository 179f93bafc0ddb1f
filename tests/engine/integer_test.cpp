#include "engine/integer.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr std::int32_t kDefault = -77;

TEST(IntegerTest, ParsesTheSharedIntegerForms) {
    const struct {
        std::string_view text;
        std::int32_t expected;
    } cases[] = {
        // decimal, signs and blanks
        {"0", 0},
        {"42", 42},
        {"007", 7},
        {"+5", 5},
        {"-5", -5},
        {"   12", 12},
        {"\t 12", 12},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"00000000000000000001", 1},
        // hexadecimal prefixes, taken as 32 bits
        {"$1F", 31},
        {"x1f", 31},
        {"X1F", 31},
        {"0x10", 16},
        {"0X10", 16},
        {"-$10", -16},
        {" +0x7fffffff", 2147483647},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"-$80000000", INT32_MIN},
        {"$00000001", 1},
        // everything else gives the default
        {"", kDefault},
        {"   ", kDefault},
        {"-", kDefault},
        {"+", kDefault},
        {"2147483648", kDefault},
        {"-2147483649", kDefault},
        {"99999999999", kDefault},
        {"$", kDefault},
        {"0x", kDefault},
        {"$123456789", kDefault},
        {"$1G", kDefault},
        {"12 ", kDefault},
        {"12abc", kDefault},
        {"1.5", kDefault},
        {"--1", kDefault},
        {"- 1", kDefault},
        {"abc", kDefault},
        {"0x-1", kDefault},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInteger(c.text, kDefault), c.expected) << '"' << c.text << '"';
    }
}

TEST(IntegerTest, FormatsPlainDecimal) {
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(FormatInteger(1234), "1234");
}

}  // namespace
}  // namespace corvane
