#include "button_line.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <system_error>

namespace corvane::lirc {
namespace {

constexpr std::size_t kFields = 4;
constexpr std::size_t kMaxCodeDigits = 16;
constexpr std::size_t kMaxRepeatDigits = 8;

bool IsHexNumber(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) {
        return false;
    }
    for (const char c : text) {
        const bool digit =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<ButtonLine> ParseButtonLine(std::string_view line) {
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    std::array<std::string_view, kFields> fields;
    for (std::size_t i = 0; i < kFields; ++i) {
        const std::size_t blank = line.find(' ');
        const bool last = i + 1 == kFields;
        if (last != (blank == std::string_view::npos)) {
            return std::nullopt;  // too few or too many fields
        }
        fields[i] = line.substr(0, blank);
        if (fields[i].empty()) {
            return std::nullopt;
        }
        line.remove_prefix(last ? line.size() : blank + 1);
    }
    if (!IsHexNumber(fields[0], kMaxCodeDigits) || !IsHexNumber(fields[1], kMaxRepeatDigits)) {
        return std::nullopt;
    }
    ButtonLine parsed;
    std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), parsed.repeat, 16);
    parsed.button = fields[2];
    parsed.remote = fields[3];
    return parsed;
}

}  // namespace corvane::lirc
