#include "engine/case_folder.h"

#include <langinfo.h>
#include <locale.h>
#include <wctype.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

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

void AppendUtf8(std::string& out, char32_t value) {
    if (value < 0x80) {
        out.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (value >> 6)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else if (value < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (value >> 12)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (value >> 18)));
        out.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
}

bool IsUtf8Locale(locale_t locale) {
    const char* codeset = nl_langinfo_l(CODESET, locale);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0);
}

locale_t OpenUtf8Locale(const char* name) {
    if (locale_t chosen = newlocale(LC_CTYPE_MASK, name, locale_t{}); chosen != locale_t{}) {
        if (IsUtf8Locale(chosen)) {
            return chosen;
        }
        freelocale(chosen);
    }
    return newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
}

}  // namespace

struct CaseFolder::Rules {
    locale_t locale;                  // null when no UTF-8 locale is available
    std::array<char32_t, 128> ascii;  // folded form of each ASCII character

    explicit Rules(const char* name) : locale(OpenUtf8Locale(name)) {
        for (char32_t c = 0; c < ascii.size(); ++c) {
            ascii[c] = locale != locale_t{} ? FoldWithLocale(c)
                                            : (c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        }
    }
    ~Rules() {
        if (locale != locale_t{}) {
            freelocale(locale);
        }
    }
    Rules(const Rules&) = delete;
    Rules& operator=(const Rules&) = delete;

    // Upper then lower case, so that letters with several lower-case forms
    // (final sigma, long s) meet in one.
    char32_t FoldWithLocale(char32_t c) const {
        const auto upper = towupper_l(static_cast<wint_t>(c), locale);
        return static_cast<char32_t>(towlower_l(upper, locale));
    }

    char32_t Fold(char32_t c) const {
        if (c < ascii.size()) {
            return ascii[c];
        }
        return locale != locale_t{} ? FoldWithLocale(c) : c;
    }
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
