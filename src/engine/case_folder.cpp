#include "engine/case_folder.h"

#include <array>
#include <cstdint>
#include <optional>

#include "engine/text.h"
#include "platform/case_rules.h"

namespace corvane {
namespace {

struct DecodedCodePoint {
    char32_t value;
    std::size_t length;
};

// Decodes one well-formed UTF-8 sequence at the start of text.
std::optional<DecodedCodePoint> DecodeUtf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1FU;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0FU;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07U;
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0U) != 0x80U) {
            return std::nullopt;
        }
        value = (value << 6) | (next & 0x3FU);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    return DecodedCodePoint{value, length};
}

}  // namespace

struct CaseFolder::Rules {
    CaseRules system;
    std::array<char32_t, 128> ascii;  // folded form of each ASCII character

    explicit Rules(const char* name) : system(name) {
        for (char32_t c = 0; c < ascii.size(); ++c) {
            ascii[c] = system.Fold(c);
        }
    }

    char32_t Fold(char32_t c) const { return c < ascii.size() ? ascii[c] : system.Fold(c); }
};

CaseFolder::CaseFolder(const char* localeName) : rules_(std::make_shared<Rules>(localeName)) {}

std::string CaseFolder::Fold(std::string_view text) const {
    std::string folded;
    folded.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        if (byte < 0x80) {
            AppendUtf8(folded, rules_->ascii[byte]);
            text.remove_prefix(1);
        } else if (const auto decoded = DecodeUtf8(text)) {
            AppendUtf8(folded, rules_->Fold(decoded->value));
            text.remove_prefix(decoded->length);
        } else {
            folded.push_back(text.front());
            text.remove_prefix(1);
        }
    }
    return folded;
}

}  // namespace corvane
