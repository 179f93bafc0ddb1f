#include "ui/action_editor/action_build.h"

#include <utility>

#include "actions/keyboard_keys.h"
#include "actions/mouse_commands.h"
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

ActionBuild Action(std::string_view image, std::uint8_t kind, std::string description,
                   const Command& command, bool valid) {
    ActionBuild build;
    build.Image = std::string(image);
    build.SetsAction = true;
    build.Kind = kind;
    build.Description = std::move(description);
    build.Command = FormatCommand(command);
    build.Valid = valid;
    return build;
}

std::string Text(std::string_view text) {
    return std::string(text);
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
                  VariableCommand{VariableCommand::Operation::Set, Text(name), Text(value), {}},
                  !name.empty() && !value.empty());
}

ActionBuild BuildVariableDestroy(std::string_view name) {
    return Action(kVariablesIcon, kActionKind, "Destroy variable '" + std::string(name) + "'",
                  VariableCommand{VariableCommand::Operation::Destroy, Text(name), {}, {}},
                  !name.empty());
}

ActionBuild BuildVariableIncrement(std::string_view name, std::int32_t amount) {
    const std::string text = FormatInteger(amount);
    return Action(kVariablesIcon, kActionKind,
                  "Add '" + text + "' to variable '" + std::string(name) + "'",
                  VariableCommand{VariableCommand::Operation::Increment, Text(name), {}, amount},
                  !name.empty());
}

ActionBuild BuildVariableTest(Comparison comparison, std::string_view name, std::string_view value,
                              bool includeElse) {
    const bool equal = comparison == Comparison::Equal;
    std::string description = includeElse ? "else " : "";
    description += "if '" + std::string(name) + "'" + (equal ? " equals " : " does not equal ") +
                   "'" + std::string(value) + "'";
    const ConditionCommand condition{
        equal ? ConditionCommand::Test::Equal : ConditionCommand::Test::Different, Text(name),
        Text(value), includeElse, includeElse};
    return Action(kConditionIcon, kConditionKind, std::move(description), condition,
                  !name.empty() && !value.empty());
}

ActionBuild BuildSimpleElse() {
    return Action(kConditionIcon, kConditionKind, "Else",
                  ConditionCommand{ConditionCommand::Test::Equal, "true", "true", true, true},
                  true);
}

ActionBuild BuildExecuteProgram(std::string_view program, std::string_view parameters,
                                std::string_view folder) {
    std::string description = "Execute " + Quoted(program);
    description +=
        parameters.empty() ? " with no parameters" : " with parameter " + Quoted(parameters);
    description += folder.empty() ? " in the current folder" : " in folder " + Quoted(folder);
    return Action(kRunIcon, kActionKind, std::move(description),
                  ProgramCommand{ProgramCommand::Operation::Program, Text(program),
                                 Text(parameters), Text(folder)},
                  !program.empty());
}

ActionBuild BuildExecuteCommand(std::string_view command) {
    return Action(kRunIcon, kActionKind, "Execute " + Quoted(command),
                  ProgramCommand{ProgramCommand::Operation::Command, Text(command), {}, {}},
                  !command.empty());
}

ActionBuild BuildWindowOperation(std::string_view caption, WindowCommand::Operation operation) {
    return Action(kWindowIcon, kActionKind, std::string(caption), WindowCommand{operation}, true);
}

ActionBuild BuildVolume(VolumeChoice choice, std::optional<std::string_view> device,
                        std::optional<std::string_view> line, std::int32_t amount) {
    using Operation = VolumeCommand::Operation;
    if (!device || !line) {
        return Incomplete(kSoundIcon);
    }
    const std::string names = std::string(*device) + "/" + std::string(*line);
    const std::string amountText = FormatInteger(amount);
    VolumeCommand command{Operation::Mute, Text(*device), Text(*line), amount};
    std::string description;
    switch (choice) {
        case VolumeChoice::Mute:
            command.amount.reset();
            description = "Mute/Unmute Volume " + names;
            break;
        case VolumeChoice::Increase:
            command.operation = Operation::Increase;
            description = "Increase Volume " + Quoted(names) + " by " + amountText;
            break;
        case VolumeChoice::Decrease:
            command.operation = Operation::Decrease;
            description = "Decrease Volume " + Quoted(names) + " by " + amountText;
            break;
        case VolumeChoice::Set:
            command.operation = Operation::Set;
            description = "Set Volume " + Quoted(names) + " to value " + amountText;
            break;
    }
    return Action(kSoundIcon, kActionKind, std::move(description), command, true);
}

ActionBuild BuildKeyboardEvent(std::optional<std::size_t> row, KeyboardModifiers modifiers,
                               std::int32_t choice) {
    if (!row || *row >= KeyboardKeys.size()) {
        return Incomplete(kKeyboardIcon);
    }
    const TKeybKey& key = KeyboardKeys[*row];
    const KeyboardCommand command{.isEvent = true,
                                  .keyCode = key.Key,
                                  .ctrl = modifiers.Ctrl,
                                  .alt = modifiers.Alt,
                                  .shift = modifiers.Shift,
                                  .win = modifiers.Win,
                                  .mode = choice};
    return Action(kKeyboardIcon, kActionKind, "Keyboard event - " + std::string(key.Caption),
                  command, true);
}

ActionBuild BuildMouse(std::optional<std::size_t> item, std::string_view caption) {
    if (!item || *item >= MouseCommands.size()) {
        return Incomplete(kMouseIcon);
    }
    return Action(kMouseIcon, kActionKind, "Mouse - " + std::string(caption),
                  MouseCommand{Text(MouseCommands[*item])}, true);
}

ActionBuild BuildProfileChange(std::string_view device, std::string_view profile) {
    return Action(kProfilesIcon, kActionKind,
                  "Activate profile " + Quoted(profile) + " of device " + Quoted(device),
                  ProfileCommand{true, Text(device), Text(profile)},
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
