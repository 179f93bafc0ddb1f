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
    const TextList f = SplitCommand(command, 3);
    if (!f[1].empty() && !f[2].empty()) {
        services_.variables.SetVariable(f[1], f[2]);
    }
}

void ActionExecutor::VariableDestroy(std::string_view command) const {
    const TextList f = SplitCommand(command, 2);
    if (!f[1].empty() && services_.variables.Contains(f[1])) {
        services_.variables.DestroyVariable(f[1]);
    }
}

void ActionExecutor::VariableIncrement(std::string_view command) const {
    const TextList f = SplitCommand(command, 3);
    if (!f[1].empty()) {
        services_.variables.IncrementVariable(f[1], f[2]);
    }
}

void ActionExecutor::ExecuteProgram(std::string_view command) const {
    const TextList f = SplitCommand(command, 4);
    services_.system.ExecuteProgram(f[1], f[2], f[3]);
}

void ActionExecutor::ExecuteCommand(std::string_view command) const {
    const TextList f = SplitCommand(command, 2);
    services_.system.ExecuteCommand(f[1]);
}

void ActionExecutor::CurrentWindow(std::string_view command) const {
    const TextList f = SplitCommand(command, 2);
    if (f[1] == commands::kMinimize) {
        services_.system.MinimizeCurrentWindow();
    } else if (f[1] == commands::kMaximize) {
        services_.system.MaximizeCurrentWindow();
    } else if (f[1] == commands::kClose) {
        services_.system.CloseCurrentWindow();
    }
}

void ActionExecutor::Volume(std::string_view command) const {
    const TextList f = SplitCommand(command, 5);
    const std::string& device = f[2];
    const std::string& line = f[3];
    VolumeActions& volume = services_.volume;
    if (f[1] == commands::kMute) {
        volume.ToggleMute(device, line);
    } else if (f[1] == commands::kIncrease) {
        volume.IncreaseVolume(device, line, ParseInteger(f[4], 0));
    } else if (f[1] == commands::kDecrease) {
        volume.DecreaseVolume(device, line, ParseInteger(f[4], 0));
    } else if (f[1] == commands::kSet) {
        volume.SetVolume(device, line, ParseInteger(f[4], 0));
    }
}

void ActionExecutor::Mouse(std::string_view command) const {
    services_.system.SendMouseEvent(command);
}

void ActionExecutor::Keyboard(std::string_view command) const {
    // Fields: event, key code, Ctrl, Alt, Shift, Windows, choice.
    const TextList f = SplitCommand(command, 8);
    if (f[1] != commands::kKeyboardEvent) {
        return;
    }
    const TKeybKey* key = FindKeyboardKey(ParseInteger(f[2], 0));
    if (key == nullptr) {
        return;
    }
    services_.system.SendKeyboardEvent(key->Key, IsOn(f[4]), IsOn(f[3]), IsOn(f[5]), IsOn(f[6]),
                                       ParseInteger(f[7], 0));
}

void ActionExecutor::Object(std::string_view command) const {
    const TextList f = SplitCommand(command, 3);
    if (f[1] != commands::kSendToFocused) {
        return;
    }
    if (const TCVSendableMessage* message = FindSendableMessage(ParseInteger(f[2], 0))) {
        services_.system.SendToFocused(message->MessageId);
    }
}

void ActionExecutor::Profile(std::string_view command) const {
    const TextList f = SplitCommand(command, 4);
    if (f[1] == commands::kChangeProfile) {
        services_.profiles.ChangeProfile(f[2], f[3]);
    }
}

void ActionExecutor::Plugin(std::string_view command) const {
    // The plug-in receives the fields after its file name joined again, which is the
    // command's text after the second separator, empty fields included.
    const TextList f = SplitCommand(command, 3);
    std::string text = f[2];
    for (std::size_t i = 3; i < f.size(); ++i) {
        text.append(1, kFieldSeparator).append(f[i]);
    }
    services_.plugins.ExecutePlugin(f[1], text);
}

}  // namespace corvane
