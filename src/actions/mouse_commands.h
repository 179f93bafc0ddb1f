#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace corvane {

// The twelve mouse commands, in the order of the editor's list. A mouse action sends
// the event of the command it equals exactly; any other text sends nothing.
inline constexpr std::array<std::string_view, 12> MouseCommands{
    "mouse|leftclickdown",   "mouse|leftclickup",   "mouse|rightclickdown", "mouse|rightclickup",
    "mouse|middleclickdown", "mouse|middleclickup", "mouse|wheelup",        "mouse|wheeldown",
    "mouse|xbutton1down",    "mouse|xbutton1up",    "mouse|xbutton2down",   "mouse|xbutton2up",
};

// Position of the command that equals command exactly (letter case included), or none.
constexpr std::optional<std::size_t> FindMouseCommand(std::string_view command) {
    for (std::size_t index = 0; index < MouseCommands.size(); ++index) {
        if (MouseCommands[index] == command) {
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace corvane
