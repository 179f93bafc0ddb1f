#pragma once

#include <array>
#include <string_view>

#include "actions/mouse_commands.h"

// The fixed texts of command strings that code outside the command readers needs.
// Each family's keywords are in its struct (engine/command.h).
namespace corvane::commands {

// Flags are written "True" or "False"; only exactly "True" is on.
inline constexpr std::string_view kTrue = "True";
inline constexpr std::string_view kFalse = "False";

// A condition whose command ends with this is an else line.
inline constexpr std::string_view kElseEnding = "|True";

// The plain else: tests the variable "true", which a fresh store holds.
inline constexpr std::string_view kPlainElse = "condition-ifif|true|true|True";

// The twelve mouse commands, in the order of the editor's list.
inline constexpr const auto& kMouseCommands = corvane::MouseCommands;

}  // namespace corvane::commands
