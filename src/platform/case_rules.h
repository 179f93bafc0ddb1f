#pragma once

#include <memory>

namespace corvane {

// The letter case rules of a locale, one Unicode code point at a time, as the system
// provides them. Safe to use from several threads at once.
class CaseRules {
  public:
    // The rules of the named locale; "" is the user's locale. On Linux a locale that is
    // missing or not UTF-8 falls back to C.UTF-8, and where even that is missing only
    // ASCII letters are folded. On Windows a name that is not a Windows locale name
    // ("de-DE") means the user's locale.
    explicit CaseRules(const char* localeName);
    ~CaseRules();
    CaseRules(const CaseRules&) = delete;
    CaseRules& operator=(const CaseRules&) = delete;

    // The form of c shared by the letters that differ from it only in case: its upper
    // case, then that in lower case, so that letters with several lower-case forms
    // (final sigma, long s) meet in one. Code points without case come back as they
    // are.
    char32_t Fold(char32_t c) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace corvane
