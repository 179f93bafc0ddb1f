#include "ui/action_editor/action_build.h"

#include <utility>

#include "actions/keyboard_keys.h"
#include "actions/mouse_commands.h"
#include "engine/commands.h"
#include "engine/integer.h"
#include "engine/text.h"

namespace corvane {
namespace {

constexpr char kQuote = '"';

std::string Quoted(std::string_view text) {
    std::string quoted(1, kQuote);
    quoted.append(text);
    quoted.push_back(kQuote);
    return quoted;
}

// Joins the keyword and fields with the separator.
std::string JoinFields(std::initializer_list<std::string_view> fields) {
    std::string joined;
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first) {
            joined.push_back(kFieldSeparator);
        }
        joined.append(field);
        first = false;
    }
    return joined;
}

std::string_view Flag(bool on) {
    return on ? commands::kTrue : commands::kFalse;
}

ActionBuild Action(std::string_view image, std::uint8_t kind, std::string description,
                   std::string command, bool valid) {
    ActionBuild build;
    build.Image = std::string(image);
    build.SetsAction = true;
    build.Kind = kind;
    build.Description = std::move(description);
    build.Command = std::move(command);
    build.Valid = valid;
    return build;
}

// A page that writes its action only when complete: otherwise just its icon.
ActionBuild Incomplete(std::string_view image) {
    ActionBuild build;
    build.Image = std::string(image);
    return build;
}

}  // namespace

ActionBuild BuildVariableSet(std::string_view name, std::string_view value) {
    return Action(kVariablesIcon, kActionKind,
                  "Set variable '" + std::string(name) + "' to value '" + std::string(value) + "'",
                  JoinFields({commands::kVariableSet, name, value}),
                  !name.empty() && !value.empty());
}

ActionBuild BuildVariableDestroy(std::string_view name) {
    return Action(kVariablesIcon, kActionKind, "Destroy variable '" + std::string(name) + "'",
                  JoinFields({commands::kVariableDestroy, name}), !name.empty());
}

ActionBuild BuildVariableIncrement(std::string_view name, std::int32_t amount) {
    const std::string text = FormatInteger(amount);
    return Action(kVariablesIcon, kActionKind,
                  "Add '" + text + "' to variable '" + std::string(name) + "'",
                  JoinFields({commands::kVariableIncrement, name, text}), !name.empty());
}

ActionBuild BuildVariableTest(Comparison comparison, std::string_view name, std::string_view value,
                              bool includeElse) {
    const bool equal = comparison == Comparison::Equal;
    std::string description = includeElse ? "else " : "";
    description += "if '" + std::string(name) + "'" + (equal ? " equals " : " does not equal ") +
                   "'" + std::string(value) + "'";
    const std::string_view keyword = equal ? commands::kConditionIfIf : commands::kConditionIfNot;
    return Action(kConditionIcon, kConditionKind, std::move(description),
                  JoinFields({keyword, name, value, Flag(includeElse)}),
                  !name.empty() && !value.empty());
}

ActionBuild BuildSimpleElse() {
    return Action(kConditionIcon, kConditionKind, "Else", std::string(commands::kPlainElse), true);
}

ActionBuild BuildExecuteProgram(std::string_view program, std::string_view parameters,
                                std::string_view folder) {
    std::string description = "Execute " + Quoted(program);
    description +=
        parameters.empty() ? " with no parameters" : " with parameter " + Quoted(parameters);
    description += folder.empty() ? " in the current folder" : " in folder " + Quoted(folder);
    return Action(kRunIcon, kActionKind, std::move(description),
                  JoinFields({commands::kExecuteProgram, program, parameters, folder}),
                  !program.empty());
}

ActionBuild BuildExecuteCommand(std::string_view command) {
    return Action(kRunIcon, kActionKind, "Execute " + Quoted(command),
                  JoinFields({commands::kExecuteCommand, command}), !command.empty());
}

ActionBuild BuildWindowOperation(std::string_view caption, std::string_view operation) {
    return Action(kWindowIcon, kActionKind, std::string(caption),
                  JoinFields({commands::kCurrentWindow, operation}), true);
}

ActionBuild BuildVolume(VolumeChoice choice, std::optional<std::string_view> device,
                        std::optional<std::string_view> line, std::int32_t amount) {
    if (!device || !line) {
        return Incomplete(kSoundIcon);
    }
    const std::string names = std::string(*device) + "/" + std::string(*line);
    const std::string amountText = FormatInteger(amount);
    switch (choice) {
        case VolumeChoice::Mute:
            return Action(kSoundIcon, kActionKind, "Mute/Unmute Volume " + names,
                          JoinFields({commands::kVolume, commands::kMute, *device, *line}), true);
        case VolumeChoice::Increase:
            return Action(
                kSoundIcon, kActionKind, "Increase Volume " + Quoted(names) + " by " + amountText,
                JoinFields({commands::kVolume, commands::kIncrease, *device, *line, amountText}),
                true);
        case VolumeChoice::Decrease:
            return Action(
                kSoundIcon, kActionKind, "Decrease Volume " + Quoted(names) + " by " + amountText,
                JoinFields({commands::kVolume, commands::kDecrease, *device, *line, amountText}),
                true);
        case VolumeChoice::Set:
            return Action(
                kSoundIcon, kActionKind, "Set Volume " + Quoted(names) + " to value " + amountText,
                JoinFields({commands::kVolume, commands::kSet, *device, *line, amountText}), true);
    }
    return Incomplete(kSoundIcon);
}

ActionBuild BuildKeyboardEvent(std::optional<std::size_t> row, KeyboardModifiers modifiers,
                               std::int32_t choice) {
    if (!row || *row >= KeyboardKeys.size()) {
        return Incomplete(kKeyboardIcon);
    }
    const TKeybKey& key = KeyboardKeys[*row];
    const std::string code = std::to_string(unsigned{key.Key});
    const std::string choiceText = FormatInteger(choice);
    return Action(
        kKeyboardIcon, kActionKind, "Keyboard event - " + std::string(key.Caption),
        JoinFields({commands::kKeyboard, commands::kKeyboardEvent, code, Flag(modifiers.Ctrl),
                    Flag(modifiers.Alt), Flag(modifiers.Shift), Flag(modifiers.Win), choiceText}),
        true);
}

ActionBuild BuildMouse(std::optional<std::size_t> item, std::string_view caption) {
    if (!item || *item >= MouseCommands.size()) {
        return Incomplete(kMouseIcon);
    }
    return Action(kMouseIcon, kActionKind, "Mouse - " + std::string(caption),
                  std::string(MouseCommands[*item]), true);
}

ActionBuild BuildProfileChange(std::string_view device, std::string_view profile) {
    return Action(kProfilesIcon, kActionKind,
                  "Activate profile " + Quoted(profile) + " of device " + Quoted(device),
                  JoinFields({commands::kProfile, commands::kChangeProfile, device, profile}),
                  !device.empty() && !profile.empty());
}

ActionBuild BuildPluginsPage() {
    return ActionBuild{};
}

std::string SeparatorProblem(std::string_view caption) {
    return "\"|\" cannot be used in " + std::string(caption) +
           ": it separates the fields of a command";
}

ActionBuild RefuseSeparators(ActionBuild build, std::initializer_list<BoxText> boxes) {
    for (const BoxText& box : boxes) {
        if (box.Text.find(kFieldSeparator) != std::string_view::npos) {
            ActionBuild refused;
            refused.Image = std::move(build.Image);
            refused.Description = SeparatorProblem(box.Caption);
            return refused;
        }
    }
    return build;
}

}  // namespace corvane
