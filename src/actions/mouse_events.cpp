#include "actions/mouse_events.h"

#include <array>

#include "actions/mouse_commands.h"

namespace corvane {
namespace {

using Kind = MouseEvent::Kind;

// In the order of MouseCommands.
constexpr std::array<MouseEvent, MouseCommands.size()> kMouseEvents{{
    {Kind::Press, MouseButton::Left},
    {Kind::Release, MouseButton::Left},
    {Kind::Press, MouseButton::Right},
    {Kind::Release, MouseButton::Right},
    {Kind::Press, MouseButton::Middle},
    {Kind::Release, MouseButton::Middle},
    {Kind::WheelUp, MouseButton::Left},
    {Kind::WheelDown, MouseButton::Left},
    {Kind::Press, MouseButton::X1},
    {Kind::Release, MouseButton::X1},
    {Kind::Press, MouseButton::X2},
    {Kind::Release, MouseButton::X2},
}};

}  // namespace

std::optional<MouseEvent> MouseEventFor(std::string_view command) {
    const std::optional<std::size_t> index = FindMouseCommand(command);
    if (!index) {
        return std::nullopt;
    }
    return kMouseEvents[*index];
}

}  // namespace corvane
