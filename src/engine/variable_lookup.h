#pragma once

#include <string>
#include <string_view>

#include "engine/variable_store.h"

namespace corvane {

// Answers special variables: names that begin with "!" and whose values are computed
// when read (the foreground window, values supplied by plug-ins).
class SpecialVariableSource {
  public:
    virtual ~SpecialVariableSource() = default;
    virtual std::string GetSpecialVariableValue(std::string_view name) = 0;
};

// A source that knows no special variable: every one reads empty.
class NoSpecialVariables final : public SpecialVariableSource {
  public:
    std::string GetSpecialVariableValue(std::string_view) override { return {}; }
};

// How conditions read a variable: special names go to the special source and never
// to the store, all other names to the store.
class VariableLookup {
  public:
    VariableLookup(const VariableStore& store, SpecialVariableSource& special)
        : store_(store), special_(special) {}

    std::string GetVariableValue(std::string_view name) const;

  private:
    const VariableStore& store_;
    SpecialVariableSource& special_;
};

}  // namespace corvane
