#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/case_folder.h"
#include "platform/shared_mutex.h"

namespace corvane {

// The script variables: an ordered list of name=value entries, kept in memory for one
// run. Names compare without regard to letter case; every operation acts on the first
// entry of a name. Each operation is atomic, so the store may be used from several
// threads at once, and lookups cost the same however many variables there are.
class VariableStore {
  public:
    // A fresh store holds "true=true" (which plain else lines test) and "coucou=non".
    explicit VariableStore(CaseFolder folder = CaseFolder());

    VariableStore(const VariableStore&) = delete;
    VariableStore& operator=(const VariableStore&) = delete;

    // Value of the first entry of that name; empty for an empty or unknown name.
    // Special ("!") names are not treated here: see VariableLookup.
    std::string Value(std::string_view name) const;
    bool Contains(std::string_view name) const;

    // Replaces the first entry of the name in place, spelled as passed, or appends
    // name=value. An empty value removes the first entry of the name. A name holding
    // "=" is never found again: the entry it appends reads as the text before the "=".
    void SetVariable(std::string_view name, std::string_view value);

    // Removes the first entry of the name, if there is one.
    void DestroyVariable(std::string_view name);

    // Adds the integer in amountText (0 when not an integer) to the variable's value
    // (0 when missing or not an integer), wrapping at 32 bits, and stores the sum.
    void IncrementVariable(std::string_view name, std::string_view amountText);

    // Every entry as "name=value", in list order.
    std::vector<std::string> Entries() const;

  private:
    struct Entry {
        std::uint64_t order;  // position in the list: entries are listed by ascending order
        std::string name;
        std::string value;
    };
    // Entries of one folded name, first entry first.
    using EntryList = std::vector<Entry>;

    void SetLocked(std::string_view name, std::string_view value);
    void RemoveFirstLocked(const std::string& key);
    const Entry* FindLocked(const std::string& key) const;

    CaseFolder folder_;
    mutable SharedMutex mutex_;
    std::unordered_map<std::string, EntryList> entries_;  // by folded name
    std::uint64_t nextOrder_ = 0;
};

}  // namespace corvane
