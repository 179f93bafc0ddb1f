#include "engine/executor.h"

#include <array>

#include "actions/keyboard_keys.h"
#include "actions/sendable_messages.h"
#include "engine/commands.h"
#include "engine/integer.h"
#include "engine/text.h"

namespace corvane {
namespace {

bool IsOn(std::string_view flag) {
    return flag == commands::kTrue;
}

using FamilyHandler = void (ActionExecutor::*)(std::string_view) const;

struct Family {
    std::string_view keyword;
    FamilyHandler handler;
};

}  // namespace

bool ActionExecutor::ExecuteAction(const TCVAction& line, std::uint16_t /*deviceIndex*/) const {
    if (line.Command.empty()) {
        return false;
    }
    // Tested in this order; the first keyword that starts the command decides.
    static constexpr std::array<Family, 12> kFamilies{{
        {commands::kVariableSet, &ActionExecutor::VariableSet},
        {commands::kVariableDestroy, &ActionExecutor::VariableDestroy},
        {commands::kVariableIncrement, &ActionExecutor::VariableIncrement},
        {commands::kExecuteProgram, &ActionExecutor::ExecuteProgram},
        {commands::kExecuteCommand, &ActionExecutor::ExecuteCommand},
        {commands::kCurrentWindow, &ActionExecutor::CurrentWindow},
        {commands::kVolume, &ActionExecutor::Volume},
        {commands::kMouse, &ActionExecutor::Mouse},
        {commands::kKeyboard, &ActionExecutor::Keyboard},
        {commands::kObject, &ActionExecutor::Object},
        {commands::kProfile, &ActionExecutor::Profile},
        {commands::kPlugin, &ActionExecutor::Plugin},
    }};
    for (const Family& family : kFamilies) {
        if (StartsWith(line.Command, family.keyword)) {
            (this->*family.handler)(line.Command);
            break;
        }
    }
    return true;
}

void ActionExecutor::VariableSet(std::string_view command) const {
    const std::string_view name = FieldAt(command, 1);
    const std::string_view value = FieldAt(command, 2);
    if (!name.empty() && !value.empty()) {
        services_.variables.SetVariable(name, value);
    }
}

void ActionExecutor::VariableDestroy(std::string_view command) const {
    const std::string_view name = FieldAt(command, 1);
    if (!name.empty() && services_.variables.Contains(name)) {
        services_.variables.DestroyVariable(name);
    }
}

void ActionExecutor::VariableIncrement(std::string_view command) const {
    const std::string_view name = FieldAt(command, 1);
    if (!name.empty()) {
        services_.variables.IncrementVariable(name, FieldAt(command, 2));
    }
}

void ActionExecutor::ExecuteProgram(std::string_view command) const {
    services_.system.ExecuteProgram(FieldAt(command, 1), FieldAt(command, 2), FieldAt(command, 3));
}

void ActionExecutor::ExecuteCommand(std::string_view command) const {
    services_.system.ExecuteCommand(FieldAt(command, 1));
}

void ActionExecutor::CurrentWindow(std::string_view command) const {
    const std::string_view operation = FieldAt(command, 1);
    if (operation == commands::kMinimize) {
        services_.system.MinimizeCurrentWindow();
    } else if (operation == commands::kMaximize) {
        services_.system.MaximizeCurrentWindow();
    } else if (operation == commands::kClose) {
        services_.system.CloseCurrentWindow();
    }
}

void ActionExecutor::Volume(std::string_view command) const {
    const std::string_view operation = FieldAt(command, 1);
    const std::string_view device = FieldAt(command, 2);
    const std::string_view line = FieldAt(command, 3);
    VolumeActions& volume = services_.volume;
    if (operation == commands::kMute) {
        volume.ToggleMute(device, line);
        return;
    }
    const std::int32_t amount = ParseInteger(FieldAt(command, 4), 0);
    if (operation == commands::kIncrease) {
        volume.IncreaseVolume(device, line, amount);
    } else if (operation == commands::kDecrease) {
        volume.DecreaseVolume(device, line, amount);
    } else if (operation == commands::kSet) {
        volume.SetVolume(device, line, amount);
    }
}

void ActionExecutor::Mouse(std::string_view command) const {
    services_.system.SendMouseEvent(command);
}

void ActionExecutor::Keyboard(std::string_view command) const {
    // Fields: event, key code, Ctrl, Alt, Shift, Windows, choice. The command stores
    // Ctrl before Alt; the call takes Alt first.
    if (FieldAt(command, 1) != commands::kKeyboardEvent) {
        return;
    }
    const TKeybKey* key = FindKeyboardKey(ParseInteger(FieldAt(command, 2), 0));
    if (key == nullptr) {
        return;
    }
    const bool ctrl = IsOn(FieldAt(command, 3));
    const bool alt = IsOn(FieldAt(command, 4));
    const bool shift = IsOn(FieldAt(command, 5));
    const bool win = IsOn(FieldAt(command, 6));
    services_.system.SendKeyboardEvent(key->Key, alt, ctrl, shift, win,
                                       ParseInteger(FieldAt(command, 7), 0));
}

void ActionExecutor::Object(std::string_view command) const {
    if (FieldAt(command, 1) != commands::kSendToFocused) {
        return;
    }
    if (const TCVSendableMessage* message =
            FindSendableMessage(ParseInteger(FieldAt(command, 2), 0))) {
        services_.system.SendToFocused(message->MessageId);
    }
}

void ActionExecutor::Profile(std::string_view command) const {
    if (FieldAt(command, 1) == commands::kChangeProfile) {
        services_.profiles.ChangeProfile(FieldAt(command, 2), FieldAt(command, 3));
    }
}

void ActionExecutor::Plugin(std::string_view command) const {
    // The plug-in receives everything after its file name, empty fields included.
    services_.plugins.ExecutePlugin(FieldAt(command, 1), TextAfterFields(command, 2));
}

}  // namespace corvane
