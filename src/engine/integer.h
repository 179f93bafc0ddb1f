#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The one conversion used wherever a number is read from a text: leading blanks,
// an optional sign, then either decimal digits that fit a signed 32-bit integer or
// 1 to 8 hexadecimal digits after "$", "x", "X", "0x" or "0X" (taken as 32 bits),
// and nothing after the digits. Anything else yields defaultValue.
std::int32_t ParseInteger(std::string_view text, std::int32_t defaultValue);

// The same conversion, empty where ParseInteger would give its default.
std::optional<std::int32_t> ParseOptionalInteger(std::string_view text);

// Integers are written as plain decimal text, with "-" when negative.
std::string FormatInteger(std::int32_t value);

}  // namespace corvane
