#include "engine/integer.h"

#include <cstddef>
#include <limits>
#include <optional>

namespace corvane {
namespace {

constexpr std::size_t kMaxHexDigits = 8;

std::optional<std::uint32_t> HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint32_t>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<std::uint32_t>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<std::uint32_t>(c - 'A' + 10);
    }
    return std::nullopt;
}

// Length of a hexadecimal prefix at the start of text, 0 when there is none.
std::size_t HexPrefixLength(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) {
        return 2;
    }
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        return 1;
    }
    return 0;
}

std::optional<std::uint32_t> ParseHex(std::string_view digits) {
    if (digits.empty() || digits.size() > kMaxHexDigits) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : digits) {
        const auto digit = HexDigitValue(c);
        if (!digit) {
            return std::nullopt;
        }
        value = (value << 4) | *digit;
    }
    return value;
}

// Magnitude of a decimal number, as long as it stays within limit.
std::optional<std::uint32_t> ParseDecimal(std::string_view digits, std::uint32_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::int32_t ParseInteger(std::string_view text, std::int32_t defaultValue) {
    return ParseOptionalInteger(text).value_or(defaultValue);
}

std::optional<std::int32_t> ParseOptionalInteger(std::string_view text) {
    const std::size_t firstNonBlank = text.find_first_not_of(" \t");
    if (firstNonBlank == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(firstNonBlank);

    bool negative = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    if (const std::size_t prefix = HexPrefixLength(text); prefix > 0) {
        const auto bits = ParseHex(text.substr(prefix));
        if (!bits) {
            return std::nullopt;
        }
        const std::uint32_t value = negative ? 0U - *bits : *bits;
        return static_cast<std::int32_t>(value);
    }

    constexpr auto kMaxPositive =
        static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    const auto magnitude = ParseDecimal(text, negative ? kMaxPositive + 1 : kMaxPositive);
    if (!magnitude) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? 0U - *magnitude : *magnitude);
}

std::string FormatInteger(std::int32_t value) {
    return std::to_string(value);
}

}  // namespace corvane
