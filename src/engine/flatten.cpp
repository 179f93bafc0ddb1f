#include "engine/flatten.h"

#include <cstddef>
#include <variant>
#include <vector>

namespace corvane {
namespace {

// Whether a condition's whole command ends with "|True".
bool IsElseLine(const TCVAction& line) {
    const auto* condition = std::get_if<ConditionCommand>(&line.Command.Parsed());
    return condition != nullptr && condition->elseEnding;
}

// Appends the positions of the lines of script[begin, end) that run at the given
// level. Each call keeps its own taken flag: set by a true condition, cleared only by
// a plain action at this level, and while it is set every true else line is skipped.
void FlattenRange(const TCVActionArray& script, std::size_t begin, std::size_t end,
                  std::uint16_t level, std::vector<std::size_t>& lines,
                  const VariableLookup& variables) {
    bool taken = false;
    for (std::size_t i = begin; i < end; ++i) {
        const TCVAction& line = script[i];
        if (line.Indentation > level) {
            continue;  // part of a deeper block, reached through its condition
        }
        if (line.Kind == kActionKind) {
            lines.push_back(i);
            taken = false;
            continue;
        }
        if (line.Kind != kConditionKind) {
            continue;
        }
        // An else line is evaluated even when it is skipped: its lookup may ask plug-ins.
        if (!EvaluateCondition(line, variables)) {
            continue;
        }
        if (taken && IsElseLine(line)) {
            continue;
        }
        taken = true;
        std::size_t blockEnd = i + 1;
        while (blockEnd < end && script[blockEnd].Indentation > level) {
            ++blockEnd;
        }
        FlattenRange(script, i + 1, blockEnd, static_cast<std::uint16_t>(level + 1), lines,
                     variables);
    }
}

}  // namespace

std::vector<std::size_t> LinesToRun(const TCVActionArray& script, std::uint16_t level,
                                    const VariableLookup& variables) {
    std::vector<std::size_t> lines;
    FlattenRange(script, 0, script.size(), level, lines, variables);
    return lines;
}

void FlattenScript(const TCVActionArray& script, TCVActionArray& output, std::uint16_t level,
                   const VariableLookup& variables) {
    output.clear();
    for (const std::size_t line : LinesToRun(script, level, variables)) {
        output.push_back(script[line]);
    }
}

bool EvaluateCondition(const TCVAction& line, const VariableLookup& variables) {
    const auto* condition = std::get_if<ConditionCommand>(&line.Command.Parsed());
    if (condition == nullptr) {
        return false;
    }
    if (condition->test == ConditionCommand::Test::Equal) {
        if (condition->name.empty() || condition->value.empty()) {
            return false;
        }
        return variables.GetVariableValue(condition->name) == condition->value;
    }
    return variables.GetVariableValue(condition->name) != condition->value;
}

}  // namespace corvane
