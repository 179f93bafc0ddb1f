#pragma once

#include <cstdint>

#include "actions/x11/xlib_names.h"

namespace corvane::x11 {

// The X keysym that stands for a key of the key table (a Windows virtual-key code):
// letters are their lower-case keysyms, so that Shift gives the capital; 0 for a
// code that is not in the table.
XKeySym KeysymForKey(std::uint8_t key);

}  // namespace corvane::x11
