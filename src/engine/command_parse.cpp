#include <array>
#include <cstddef>

#include "engine/command.h"
#include "engine/commands.h"
#include "engine/integer.h"
#include "engine/text.h"

namespace corvane {
namespace {

// The first kCount fields of a command as views into its text; a missing field is
// empty, as after splitting and filling up.
class Fields {
  public:
    static constexpr std::size_t kCount = 8;

    explicit Fields(std::string_view text) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < kCount; ++i) {
            const std::size_t end = text.find(kFieldSeparator, start);
            fields_[i] = text.substr(start, end == std::string_view::npos ? end : end - start);
            if (end == std::string_view::npos) {
                break;
            }
            start = end + 1;
        }
    }

    std::string Text(std::size_t index) const { return std::string(fields_[index]); }
    std::string_view operator[](std::size_t index) const { return fields_[index]; }
    bool Flag(std::size_t index) const { return fields_[index] == commands::kTrue; }
    std::int32_t Integer(std::size_t index) const { return ParseInteger(fields_[index], 0); }

  private:
    std::array<std::string_view, kCount> fields_{};
};

Command Variable(std::string_view text, VariableCommand::Operation operation) {
    const Fields fields(text);
    VariableCommand command{operation, fields.Text(1), {}, std::nullopt};
    if (operation == VariableCommand::Operation::Set) {
        command.value = fields.Text(2);
    } else if (operation == VariableCommand::Operation::Increment) {
        command.amount = ParseOptionalInteger(fields[2]);
    }
    return command;
}

Command Condition(std::string_view text, ConditionCommand::Test test) {
    const Fields fields(text);
    return ConditionCommand{test, fields.Text(1), fields.Text(2), fields.Flag(3),
                            EndsWith(text, commands::kElseEnding)};
}

Command Program(std::string_view text, ProgramCommand::Operation operation) {
    const Fields fields(text);
    if (operation == ProgramCommand::Operation::Command) {
        return ProgramCommand{operation, fields.Text(1), {}, {}};
    }
    return ProgramCommand{operation, fields.Text(1), fields.Text(2), fields.Text(3)};
}

Command Window(std::string_view text) {
    using Operation = WindowCommand::Operation;
    const std::string_view operation = FieldAt(text, 1);
    if (operation == commands::kMinimize) {
        return WindowCommand{Operation::Minimize};
    }
    if (operation == commands::kMaximize) {
        return WindowCommand{Operation::Maximize};
    }
    if (operation == commands::kClose) {
        return WindowCommand{Operation::Close};
    }
    return WindowCommand{Operation::Other};
}

Command Volume(std::string_view text) {
    using Operation = VolumeCommand::Operation;
    const Fields fields(text);
    Operation operation = Operation::Other;
    if (fields[1] == commands::kMute) {
        return VolumeCommand{Operation::Mute, fields.Text(2), fields.Text(3), std::nullopt};
    }
    if (fields[1] == commands::kIncrease) {
        operation = Operation::Increase;
    } else if (fields[1] == commands::kDecrease) {
        operation = Operation::Decrease;
    } else if (fields[1] == commands::kSet) {
        operation = Operation::Set;
    } else {
        return VolumeCommand{};
    }
    return VolumeCommand{operation, fields.Text(2), fields.Text(3),
                         ParseOptionalInteger(fields[4])};
}

Command Keyboard(std::string_view text) {
    const Fields fields(text);
    if (fields[1] != commands::kKeyboardEvent) {
        return KeyboardCommand{};
    }
    return KeyboardCommand{true,           fields.Integer(2), fields.Flag(3),   fields.Flag(4),
                           fields.Flag(5), fields.Flag(6),    fields.Integer(7)};
}

Command Object(std::string_view text) {
    if (FieldAt(text, 1) != commands::kSendToFocused) {
        return ObjectCommand{};
    }
    return ObjectCommand{true, ParseInteger(FieldAt(text, 2), 0)};
}

Command Profile(std::string_view text) {
    const Fields fields(text);
    if (fields[1] != commands::kChangeProfile) {
        return ProfileCommand{};
    }
    return ProfileCommand{true, fields.Text(2), fields.Text(3)};
}

Command Plugin(std::string_view text) {
    return PluginCommand{std::string(FieldAt(text, 1)), std::string(TextAfterFields(text, 2))};
}

}  // namespace

Command ParseCommand(std::string_view text) {
    using VariableOperation = VariableCommand::Operation;
    using ProgramOperation = ProgramCommand::Operation;
    // No keyword starts another, so at most one matches; they are tested in the
    // executor's order with the two conditions after the variables.
    if (StartsWith(text, commands::kVariableSet)) {
        return Variable(text, VariableOperation::Set);
    }
    if (StartsWith(text, commands::kVariableDestroy)) {
        return Variable(text, VariableOperation::Destroy);
    }
    if (StartsWith(text, commands::kVariableIncrement)) {
        return Variable(text, VariableOperation::Increment);
    }
    if (StartsWith(text, commands::kConditionIfIf)) {
        return Condition(text, ConditionCommand::Test::Equal);
    }
    if (StartsWith(text, commands::kConditionIfNot)) {
        return Condition(text, ConditionCommand::Test::Different);
    }
    if (StartsWith(text, commands::kExecuteProgram)) {
        return Program(text, ProgramOperation::Program);
    }
    if (StartsWith(text, commands::kExecuteCommand)) {
        return Program(text, ProgramOperation::Command);
    }
    if (StartsWith(text, commands::kCurrentWindow)) {
        return Window(text);
    }
    if (StartsWith(text, commands::kVolume)) {
        return Volume(text);
    }
    if (StartsWith(text, commands::kMouse)) {
        return MouseCommand{std::string(text)};
    }
    if (StartsWith(text, commands::kKeyboard)) {
        return Keyboard(text);
    }
    if (StartsWith(text, commands::kObject)) {
        return Object(text);
    }
    if (StartsWith(text, commands::kProfile)) {
        return Profile(text);
    }
    if (StartsWith(text, commands::kPlugin)) {
        return Plugin(text);
    }
    return UnknownCommand{};
}

}  // namespace corvane
