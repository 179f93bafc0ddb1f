#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace corvane {

// Maps UTF-8 text to a form in which names that differ only in letter case are equal
// (Mode/mode, ÉTÉ/été), following the case rules of a locale. Bytes that are not valid
// UTF-8 are kept as they are. Copies share the same immutable tables and may be used
// from several threads at once.
class CaseFolder {
  public:
    // Case rules of the named locale, as the system gives them (CaseRules); "" is the
    // user's locale. On Linux a locale that is missing or not UTF-8 falls back to
    // C.UTF-8, and where even that is missing only ASCII letters are folded.
    explicit CaseFolder(const char* localeName = "");

    std::string Fold(std::string_view text) const;
    bool Equal(std::string_view a, std::string_view b) const { return Fold(a) == Fold(b); }

  private:
    struct Rules;
    std::shared_ptr<const Rules> rules_;
};

}  // namespace corvane
