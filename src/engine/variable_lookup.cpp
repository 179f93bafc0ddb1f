#include "engine/variable_lookup.h"

namespace corvane {

std::string VariableLookup::GetVariableValue(std::string_view name) const {
    if (name.empty()) {
        return {};
    }
    if (name.front() == '!') {
        return special_.GetSpecialVariableValue(name);
    }
    return store_.Value(name);
}

}  // namespace corvane
