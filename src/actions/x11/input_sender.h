#pragma once

#include <span>

#include "actions/key_sequence.h"
#include "actions/x11/mouse_buttons.h"
#include "actions/x11/xlib_names.h"

namespace corvane::x11 {

class Keymap;

// Both queue their requests on the display; the caller's DisplayCall sends them when
// it ends.

// Sends key events through XTEST, as if typed: they reach the window that has the
// keyboard focus. Every key is first found in the keymap (lending a spare keycode
// where needed); when one cannot be had, nothing is sent, so that no modifier is
// left pressed without its key.
void SendKeyStrokes(XDisplay* display, Keymap& keymap, std::span<const KeyStroke> strokes);

// Presses and/or releases a pointer button through XTEST where the pointer is.
void SendButtonEvent(XDisplay* display, ButtonEvent event);

}  // namespace corvane::x11
