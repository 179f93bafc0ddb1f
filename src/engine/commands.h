#pragma once

#include <array>
#include <string_view>

#include "actions/mouse_commands.h"

// The keywords and fixed texts of command strings. Readers recognise a family by
// prefix, testing keywords in a fixed order; all comparisons are exact.
namespace corvane::commands {

inline constexpr std::string_view kVariableSet = "variable-set";
inline constexpr std::string_view kVariableDestroy = "variable-destroy";
inline constexpr std::string_view kVariableIncrement = "variable-increment";
inline constexpr std::string_view kConditionIfIf = "condition-ifif";
inline constexpr std::string_view kConditionIfNot = "condition-ifnot";
inline constexpr std::string_view kExecuteProgram = "execute-program";
inline constexpr std::string_view kExecuteCommand = "execute-command";
inline constexpr std::string_view kCurrentWindow = "current-window";
inline constexpr std::string_view kVolume = "volume";
inline constexpr std::string_view kMouse = "mouse";
inline constexpr std::string_view kKeyboard = "keyboard";
inline constexpr std::string_view kObject = "object";
inline constexpr std::string_view kProfile = "profile";
inline constexpr std::string_view kPlugin = "plugin";

// Sub-commands in field 1.
inline constexpr std::string_view kMinimize = "minimize";
inline constexpr std::string_view kMaximize = "maximize";
inline constexpr std::string_view kClose = "close";
inline constexpr std::string_view kMute = "mute";
inline constexpr std::string_view kIncrease = "increase";
inline constexpr std::string_view kDecrease = "decrease";
inline constexpr std::string_view kSet = "set";
inline constexpr std::string_view kKeyboardEvent = "event";
inline constexpr std::string_view kSendToFocused = "send-to-focused";
inline constexpr std::string_view kChangeProfile = "change";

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
