#include "platform/case_rules.h"

#include <windows.h>

#include <string>

namespace corvane {

struct CaseRules::State {
    std::wstring locale;  // a valid Windows locale name, or empty for the user's locale
};

CaseRules::CaseRules(const char* localeName) : state_(std::make_unique<State>()) {
    // Locale names are ASCII ("de-DE"); anything else is no Windows locale name.
    std::wstring name;
    for (const char* c = localeName; c != nullptr && *c != '\0'; ++c) {
        if (static_cast<unsigned char>(*c) >= 0x80) {
            return;
        }
        name.push_back(static_cast<wchar_t>(*c));
    }
    if (!name.empty() && IsValidLocaleName(name.c_str()) != 0) {
        state_->locale = std::move(name);
    }
}

CaseRules::~CaseRules() = default;

char32_t CaseRules::Fold(char32_t c) const {
    // One UTF-16 unit at a time: characters beyond it (written as surrogate pairs) and
    // lone surrogates are kept as they are.
    if (c >= 0x10000 || (c >= 0xD800 && c <= 0xDFFF)) {
        return c;
    }
    const wchar_t* locale =
        state_->locale.empty() ? LOCALE_NAME_USER_DEFAULT : state_->locale.c_str();
    // Linguistic casing: the locale's own rules (Turkish dotted and dotless i), and
    // letters such as final sigma and long s that the plain tables leave alone.
    constexpr DWORD kUpper = LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING;
    constexpr DWORD kLower = LCMAP_LOWERCASE | LCMAP_LINGUISTIC_CASING;
    const wchar_t original = static_cast<wchar_t>(c);
    wchar_t upper = original;
    wchar_t lower = original;
    if (LCMapStringEx(locale, kUpper, &original, 1, &upper, 1, nullptr, nullptr, 0) != 1 ||
        LCMapStringEx(locale, kLower, &upper, 1, &lower, 1, nullptr, nullptr, 0) != 1) {
        return c;
    }
    return static_cast<char32_t>(lower);
}

}  // namespace corvane
