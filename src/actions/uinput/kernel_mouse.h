#pragma once

#include <array>
#include <cstdint>

#include "actions/mouse_events.h"
#include "actions/uinput/kernel_event.h"

namespace corvane::uinput {

// The kernel event of a mouse event: BTN_LEFT, BTN_RIGHT, BTN_MIDDLE, BTN_SIDE (X button
// 1, "back") or BTN_EXTRA (X button 2, "forward") going down (1) or up (0), or one
// notch of REL_WHEEL, +1 away from the user and -1 towards the user.
KernelEvent KernelEventFor(MouseEvent event);

// The buttons the virtual mouse declares: those KernelEventFor sends.
std::array<std::uint16_t, 5> DeclaredMouseButtons();

// The relative axes the virtual mouse declares: the wheel, and the pointer's two axes,
// never moved, without which the desktop would not take the device for a mouse.
std::array<std::uint16_t, 3> DeclaredRelativeAxes();

}  // namespace corvane::uinput
