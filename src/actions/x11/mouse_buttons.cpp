#include "actions/x11/mouse_buttons.h"

#include <array>

#include "actions/mouse_commands.h"

namespace corvane::x11 {
namespace {

using Kind = ButtonEvent::Kind;

// In the order of MouseCommands.
constexpr std::array<ButtonEvent, MouseCommands.size()> kButtonEvents{{
    {1, Kind::Press},
    {1, Kind::Release},
    {3, Kind::Press},
    {3, Kind::Release},
    {2, Kind::Press},
    {2, Kind::Release},
    {4, Kind::Click},
    {5, Kind::Click},
    {8, Kind::Press},
    {8, Kind::Release},
    {9, Kind::Press},
    {9, Kind::Release},
}};

}  // namespace

std::optional<ButtonEvent> ButtonEventFor(std::string_view command) {
    const std::optional<std::size_t> index = FindMouseCommand(command);
    if (!index) {
        return std::nullopt;
    }
    return kButtonEvents[*index];
}

}  // namespace corvane::x11
