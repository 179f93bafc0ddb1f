#include "platform/case_rules.h"

#include <langinfo.h>
#include <locale.h>
#include <wctype.h>

#include <cstring>

namespace corvane {
namespace {

bool IsUtf8Locale(locale_t locale) {
    const char* codeset = nl_langinfo_l(CODESET, locale);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0);
}

// The named locale's character classes when they are UTF-8's, else C.UTF-8's; null
// when neither is there.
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

struct CaseRules::State {
    locale_t locale;  // null when no UTF-8 locale is available
};

CaseRules::CaseRules(const char* localeName)
    : state_(std::make_unique<State>(State{OpenUtf8Locale(localeName)})) {}

CaseRules::~CaseRules() {
    if (state_->locale != locale_t{}) {
        freelocale(state_->locale);
    }
}

char32_t CaseRules::Fold(char32_t c) const {
    if (state_->locale == locale_t{}) {
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    }
    const auto upper = towupper_l(static_cast<wint_t>(c), state_->locale);
    return static_cast<char32_t>(towlower_l(upper, state_->locale));
}

}  // namespace corvane
