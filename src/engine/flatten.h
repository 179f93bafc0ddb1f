#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/action.h"
#include "engine/variable_lookup.h"

namespace corvane {

// Resolves a script's conditions, indentation and else lines into the plain list of
// action lines to run, in order. The output is cleared first and receives copies.
// Every condition is evaluated against the variables as they stand now, so a script
// is flattened completely before any of its actions runs.
void FlattenScript(const TCVActionArray& script, TCVActionArray& output, std::uint16_t level,
                   const VariableLookup& variables);

// The positions in the script of the lines that FlattenScript copies, in order, for
// callers that run the lines where they stand.
std::vector<std::size_t> LinesToRun(const TCVActionArray& script, std::uint16_t level,
                                    const VariableLookup& variables);

// The truth of one condition line ("condition-ifif" or "condition-ifnot"); any other
// command is false. The line's Kind is not consulted.
bool EvaluateCondition(const TCVAction& line, const VariableLookup& variables);

}  // namespace corvane
