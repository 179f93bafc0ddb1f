#include "actions/uinput/kernel_keys.h"

#include <linux/input-event-codes.h>

#include <array>

namespace corvane::uinput {
namespace {

// Indexed by virtual-key code; 0 (KEY_RESERVED) where the key table has no key.
constexpr std::array<std::uint16_t, 256> MakeKernelKeyTable() {
    std::array<std::uint16_t, 256> table{};
    table[8] = KEY_BACKSPACE;
    table[9] = KEY_TAB;
    table[13] = KEY_ENTER;
    table[16] = KEY_LEFTSHIFT;
    table[17] = KEY_LEFTCTRL;
    table[18] = KEY_LEFTALT;
    table[19] = KEY_PAUSE;
    table[20] = KEY_CAPSLOCK;
    table[27] = KEY_ESC;
    table[32] = KEY_SPACE;
    table[33] = KEY_PAGEUP;
    table[34] = KEY_PAGEDOWN;
    table[35] = KEY_END;
    table[36] = KEY_HOME;
    table[37] = KEY_LEFT;
    table[38] = KEY_UP;
    table[39] = KEY_RIGHT;
    table[40] = KEY_DOWN;
    table[45] = KEY_INSERT;
    table[46] = KEY_DELETE;

    // The kernel numbers keys by their place on the keyboard, not by character.
    constexpr std::array<std::uint16_t, 10> digits{KEY_0, KEY_1, KEY_2, KEY_3, KEY_4,
                                                   KEY_5, KEY_6, KEY_7, KEY_8, KEY_9};
    constexpr std::array<std::uint16_t, 26> letters{
        KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
        KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
    constexpr std::array<std::uint16_t, 10> keypadDigits{
        KEY_KP0, KEY_KP1, KEY_KP2, KEY_KP3, KEY_KP4, KEY_KP5, KEY_KP6, KEY_KP7, KEY_KP8, KEY_KP9};
    for (std::size_t digit = 0; digit < digits.size(); ++digit) {
        table['0' + digit] = digits[digit];
        table[96 + digit] = keypadDigits[digit];
    }
    for (std::size_t letter = 0; letter < letters.size(); ++letter) {
        table['A' + letter] = letters[letter];
    }

    table[91] = KEY_LEFTMETA;
    table[92] = KEY_RIGHTMETA;
    table[93] = KEY_COMPOSE;
    table[106] = KEY_KPASTERISK;
    table[107] = KEY_KPPLUS;
    table[108] = KEY_KPCOMMA;
    table[109] = KEY_KPMINUS;
    table[110] = KEY_KPDOT;
    table[111] = KEY_KPSLASH;

    constexpr std::array<std::uint16_t, 24> functionKeys{
        KEY_F1,  KEY_F2,  KEY_F3,  KEY_F4,  KEY_F5,  KEY_F6,  KEY_F7,  KEY_F8,
        KEY_F9,  KEY_F10, KEY_F11, KEY_F12, KEY_F13, KEY_F14, KEY_F15, KEY_F16,
        KEY_F17, KEY_F18, KEY_F19, KEY_F20, KEY_F21, KEY_F22, KEY_F23, KEY_F24};
    for (std::size_t function = 0; function < functionKeys.size(); ++function) {
        table[112 + function] = functionKeys[function];
    }
    table[145] = KEY_SCROLLLOCK;
    return table;
}

constexpr std::array<std::uint16_t, 256> kKernelKeys = MakeKernelKeyTable();

}  // namespace

std::optional<std::uint16_t> KernelKeyFor(std::uint8_t virtualKey) {
    const std::uint16_t code = kKernelKeys[virtualKey];
    return code != KEY_RESERVED ? std::optional<std::uint16_t>(code) : std::nullopt;
}

std::vector<std::uint16_t> DeclaredKeyboardKeys() {
    std::vector<std::uint16_t> keys;
    for (std::uint16_t code = KEY_ESC; code <= KEY_MICMUTE; ++code) {
        keys.push_back(code);
    }
    return keys;
}

}  // namespace corvane::uinput
