#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane::uinput {

// The kernel's key code (KEY_*) for a virtual-key code of the key table: the left
// Alt, Ctrl, Shift and Windows keys for the modifiers, the compose (menu) key for the
// applications key, KEY_KP* for the numeric keypad, KEY_F13 to KEY_F24. None for a
// code that is not in the key table.
std::optional<std::uint16_t> KernelKeyFor(std::uint8_t virtualKey);

// Every key the virtual keyboard declares: all ordinary keyboard keys, from Esc to the
// microphone mute key, not only those of the key table, so that udev and the desktop
// take the device for a full keyboard.
std::vector<std::uint16_t> DeclaredKeyboardKeys();

}  // namespace corvane::uinput
