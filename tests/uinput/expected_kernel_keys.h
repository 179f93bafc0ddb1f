#pragma once

#include <linux/input-event-codes.h>

#include <array>
#include <cstdint>

namespace corvane::testing {

// The kernel key each row of the key table must arrive as, in table order.
inline constexpr std::array<std::uint16_t, 100> kExpectedKernelKeys{
    KEY_BACKSPACE, KEY_TAB,      KEY_ENTER,      KEY_LEFTSHIFT, KEY_LEFTCTRL, KEY_PAUSE,
    KEY_CAPSLOCK,  KEY_ESC,      KEY_SPACE,      KEY_PAGEUP,    KEY_PAGEDOWN, KEY_END,
    KEY_HOME,      KEY_LEFT,     KEY_UP,         KEY_RIGHT,     KEY_DOWN,     KEY_INSERT,
    KEY_DELETE,    KEY_0,        KEY_1,          KEY_2,         KEY_3,        KEY_4,
    KEY_5,         KEY_6,        KEY_7,          KEY_8,         KEY_9,        KEY_A,
    KEY_B,         KEY_C,        KEY_D,          KEY_E,         KEY_F,        KEY_G,
    KEY_H,         KEY_I,        KEY_J,          KEY_K,         KEY_L,        KEY_M,
    KEY_N,         KEY_O,        KEY_P,          KEY_Q,         KEY_R,        KEY_S,
    KEY_T,         KEY_U,        KEY_V,          KEY_W,         KEY_X,        KEY_Y,
    KEY_Z,         KEY_LEFTMETA, KEY_RIGHTMETA,  KEY_COMPOSE,   KEY_KP0,      KEY_KP1,
    KEY_KP2,       KEY_KP3,      KEY_KP4,        KEY_KP5,       KEY_KP6,      KEY_KP7,
    KEY_KP8,       KEY_KP9,      KEY_KPASTERISK, KEY_KPPLUS,    KEY_KPCOMMA,  KEY_KPMINUS,
    KEY_KPDOT,     KEY_KPSLASH,  KEY_F1,         KEY_F2,        KEY_F3,       KEY_F4,
    KEY_F5,        KEY_F6,       KEY_F7,         KEY_F8,        KEY_F9,       KEY_F10,
    KEY_F11,       KEY_F12,      KEY_F13,        KEY_F14,       KEY_F15,      KEY_F16,
    KEY_F17,       KEY_F18,      KEY_F19,        KEY_F20,       KEY_F21,      KEY_F22,
    KEY_F23,       KEY_F24,      KEY_SCROLLLOCK, KEY_LEFTALT,
};

// The modifier keys, in the order they go down and up.
inline constexpr std::uint16_t kKernelAlt = KEY_LEFTALT;
inline constexpr std::uint16_t kKernelCtrl = KEY_LEFTCTRL;
inline constexpr std::uint16_t kKernelShift = KEY_LEFTSHIFT;
inline constexpr std::uint16_t kKernelWin = KEY_LEFTMETA;

}  // namespace corvane::testing
