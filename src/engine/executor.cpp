#include "engine/executor.h"

#include <variant>

#include "actions/keyboard_keys.h"
#include "actions/sendable_messages.h"
#include "engine/integer.h"

namespace corvane {
namespace {

// Carries out one typed command through the services; each family reads only its own
// fields, and a command whose target is not there does nothing.
class Execution {
  public:
    explicit Execution(const ExecutorServices& services) : services_(services) {}

    void operator()(const UnknownCommand& /*command*/) const {}

    // Conditions are decided while flattening; run as an action they do nothing.
    void operator()(const ConditionCommand& /*command*/) const {}

    void operator()(const VariableCommand& command) const {
        VariableStore& variables = services_.variables;
        if (command.name.empty()) {
            return;
        }
        switch (command.operation) {
            case VariableCommand::Operation::Set:
                if (!command.value.empty()) {
                    variables.SetVariable(command.name, command.value);
                }
                break;
            case VariableCommand::Operation::Destroy:
                if (variables.Contains(command.name)) {
                    variables.DestroyVariable(command.name);
                }
                break;
            case VariableCommand::Operation::Increment:
                variables.IncrementVariable(command.name,
                                            FormatInteger(command.amount.value_or(0)));
                break;
        }
    }

    void operator()(const ProgramCommand& command) const {
        if (command.operation == ProgramCommand::Operation::Command) {
            services_.system.ExecuteCommand(command.program);
        } else {
            services_.system.ExecuteProgram(command.program, command.parameters, command.folder);
        }
    }

    void operator()(const WindowCommand& command) const {
        switch (command.operation) {
            case WindowCommand::Operation::Minimize:
                services_.system.MinimizeCurrentWindow();
                break;
            case WindowCommand::Operation::Maximize:
                services_.system.MaximizeCurrentWindow();
                break;
            case WindowCommand::Operation::Close:
                services_.system.CloseCurrentWindow();
                break;
            case WindowCommand::Operation::Other:
                break;
        }
    }

    void operator()(const VolumeCommand& command) const {
        VolumeActions& volume = services_.volume;
        const std::int32_t amount = command.amount.value_or(0);
        switch (command.operation) {
            case VolumeCommand::Operation::Mute:
                volume.ToggleMute(command.device, command.line);
                break;
            case VolumeCommand::Operation::Increase:
                volume.IncreaseVolume(command.device, command.line, amount);
                break;
            case VolumeCommand::Operation::Decrease:
                volume.DecreaseVolume(command.device, command.line, amount);
                break;
            case VolumeCommand::Operation::Set:
                volume.SetVolume(command.device, command.line, amount);
                break;
            case VolumeCommand::Operation::Other:
                break;
        }
    }

    // Mouse synthesis matches the whole command against its twelve commands.
    void operator()(const MouseCommand& command) const {
        services_.system.SendMouseEvent(command.text);
    }

    void operator()(const KeyboardCommand& command) const {
        if (!command.isEvent) {
            return;
        }
        if (const TKeybKey* key = FindKeyboardKey(command.keyCode)) {
            // The command stores Ctrl before Alt; the call takes Alt first.
            services_.system.SendKeyboardEvent(key->Key, command.alt, command.ctrl, command.shift,
                                               command.win, command.mode);
        }
    }

    void operator()(const ObjectCommand& command) const {
        if (!command.isSendToFocused) {
            return;
        }
        if (const TCVSendableMessage* message = FindSendableMessage(command.message)) {
            services_.system.SendToFocused(message->MessageId);
        }
    }

    void operator()(const ProfileCommand& command) const {
        if (command.isChange) {
            services_.profiles.ChangeProfile(command.device, command.profile);
        }
    }

    void operator()(const PluginCommand& command) const {
        services_.plugins.ExecutePlugin(command.fileName, command.text);
    }

  private:
    const ExecutorServices& services_;
};

}  // namespace

bool ActionExecutor::ExecuteAction(const TCVAction& line, std::uint16_t /*deviceIndex*/) const {
    if (line.Command.empty()) {
        return false;
    }
    std::visit(Execution(services_), line.Command.Parsed());
    return true;
}

}  // namespace corvane
