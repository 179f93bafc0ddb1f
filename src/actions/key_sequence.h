#pragma once

#include <cstdint>
#include <vector>

namespace corvane {

// One key event of a keyboard action: a key of the key table, down or up.
struct KeyStroke {
    std::uint8_t key;
    bool down;

    bool operator==(const KeyStroke&) const = default;
};

// The key events a keyboard action sends, in order. The modifiers go down and up in
// the order Alt, Ctrl, Shift, Windows (released in the same order as pressed):
// - choice 0: modifiers down, key down, key up, modifiers up;
// - choice 1: modifiers down, key down;
// - choice 2: key up, modifiers up.
// The Alt key itself (kVkMenu) ignores the modifier flags. Any other choice, and a
// key that is not in the key table, give no event. Every input backend sends these.
std::vector<KeyStroke> KeyboardEventSequence(std::uint8_t key, bool alt, bool ctrl, bool shift,
                                             bool win, std::int32_t choice);

}  // namespace corvane
