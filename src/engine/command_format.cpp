#include <initializer_list>
#include <variant>

#include "engine/command.h"
#include "engine/commands.h"
#include "engine/integer.h"
#include "engine/text.h"

namespace corvane {
namespace {

std::string Join(std::initializer_list<std::string_view> fields) {
    std::string text;
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first) {
            text += kFieldSeparator;
        }
        text.append(field);
        first = false;
    }
    return text;
}

std::string_view Flag(bool on) {
    return on ? commands::kTrue : commands::kFalse;
}

std::string Amount(const std::optional<std::int32_t>& amount) {
    return amount ? FormatInteger(*amount) : std::string();
}

struct Formatter {
    std::string operator()(const UnknownCommand& /*command*/) const { return {}; }

    std::string operator()(const VariableCommand& command) const {
        switch (command.operation) {
            case VariableCommand::Operation::Set:
                return Join({commands::kVariableSet, command.name, command.value});
            case VariableCommand::Operation::Destroy:
                return Join({commands::kVariableDestroy, command.name});
            case VariableCommand::Operation::Increment:
                break;
        }
        return Join({commands::kVariableIncrement, command.name, Amount(command.amount)});
    }

    std::string operator()(const ConditionCommand& command) const {
        const std::string_view keyword = command.test == ConditionCommand::Test::Equal
                                             ? commands::kConditionIfIf
                                             : commands::kConditionIfNot;
        std::string text = Join({keyword, command.name, command.value, Flag(command.elseFlag)});
        // The editor's form ends with "|True" exactly when the flag is on; a text read
        // with the two apart gets a last field that keeps them apart.
        if (command.elseEnding && !command.elseFlag) {
            text.append(commands::kElseEnding);
        } else if (!command.elseEnding && command.elseFlag) {
            text += kFieldSeparator;
        }
        return text;
    }

    std::string operator()(const ProgramCommand& command) const {
        if (command.operation == ProgramCommand::Operation::Command) {
            return Join({commands::kExecuteCommand, command.program});
        }
        return Join(
            {commands::kExecuteProgram, command.program, command.parameters, command.folder});
    }

    std::string operator()(const WindowCommand& command) const {
        switch (command.operation) {
            case WindowCommand::Operation::Minimize:
                return Join({commands::kCurrentWindow, commands::kMinimize});
            case WindowCommand::Operation::Maximize:
                return Join({commands::kCurrentWindow, commands::kMaximize});
            case WindowCommand::Operation::Close:
                return Join({commands::kCurrentWindow, commands::kClose});
            case WindowCommand::Operation::Other:
                break;
        }
        return std::string(commands::kCurrentWindow);
    }

    std::string operator()(const VolumeCommand& command) const {
        using Operation = VolumeCommand::Operation;
        std::string_view operation;
        switch (command.operation) {
            case Operation::Mute:
                return Join({commands::kVolume, commands::kMute, command.device, command.line});
            case Operation::Increase:
                operation = commands::kIncrease;
                break;
            case Operation::Decrease:
                operation = commands::kDecrease;
                break;
            case Operation::Set:
                operation = commands::kSet;
                break;
            case Operation::Other:
                return std::string(commands::kVolume);
        }
        return Join(
            {commands::kVolume, operation, command.device, command.line, Amount(command.amount)});
    }

    std::string operator()(const MouseCommand& command) const { return command.text; }

    std::string operator()(const KeyboardCommand& command) const {
        if (!command.isEvent) {
            return std::string(commands::kKeyboard);
        }
        return Join({commands::kKeyboard, commands::kKeyboardEvent, FormatInteger(command.keyCode),
                     Flag(command.ctrl), Flag(command.alt), Flag(command.shift), Flag(command.win),
                     FormatInteger(command.mode)});
    }

    std::string operator()(const ObjectCommand& command) const {
        if (!command.isSendToFocused) {
            return std::string(commands::kObject);
        }
        return Join({commands::kObject, commands::kSendToFocused, FormatInteger(command.message)});
    }

    std::string operator()(const ProfileCommand& command) const {
        if (!command.isChange) {
            return std::string(commands::kProfile);
        }
        return Join(
            {commands::kProfile, commands::kChangeProfile, command.device, command.profile});
    }

    std::string operator()(const PluginCommand& command) const {
        return Join({commands::kPlugin, command.fileName, command.text});
    }
};

}  // namespace

std::string FormatCommand(const Command& command) {
    return std::visit(Formatter{}, command);
}

}  // namespace corvane
