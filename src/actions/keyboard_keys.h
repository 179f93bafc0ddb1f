#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace corvane {

// A key that keyboard actions may send: its caption in the editor's list and its
// Windows virtual-key code, which command strings store.
struct TKeybKey {
    std::string_view Caption;
    std::uint8_t Key;
};

inline constexpr std::uint8_t kVkShift = 16;
inline constexpr std::uint8_t kVkControl = 17;
inline constexpr std::uint8_t kVkMenu = 18;  // Alt
inline constexpr std::uint8_t kVkLeftWindows = 91;

// Every key a keyboard action can send, in the order of the editor's list.
inline constexpr std::array<TKeybKey, 100> KeyboardKeys{{
    {"BACKSPACE key [VK_BACK]", 8},
    {"TAB key [VK_TAB]", 9},
    {"ENTER key [VK_RETURN]", 13},
    {"SHIFT key [VK_SHIFT]", 16},
    {"CTRL key [VK_CONTROL]", 17},
    {"PAUSE key [VK_PAUSE]", 19},
    {"CAPS LOCK key [VK_CAPITAL]", 20},
    {"ESC key [VK_ESCAPE]", 27},
    {"SPACEBAR [VK_SPACE]", 32},
    {"PAGE UP key [VK_PRIOR]", 33},
    {"PAGE DOWN key [VK_NEXT]", 34},
    {"END key [VK_END]", 35},
    {"HOME key [VK_HOME]", 36},
    {"LEFT ARROW key [VK_LEFT]", 37},
    {"UP ARROW key [VK_UP]", 38},
    {"RIGHT ARROW key [VK_RIGHT]", 39},
    {"DOWN ARROW key [VK_DOWN]", 40},
    {"INS key [VK_INSERT]", 45},
    {"DEL key [VK_DELETE]", 46},
    {"0 key [VK_0]", '0'},
    {"1 key [VK_1]", '1'},
    {"2 key [VK_2]", '2'},
    {"3 key [VK_3]", '3'},
    {"4 key [VK_4]", '4'},
    {"5 key [VK_5]", '5'},
    {"6 key [VK_6]", '6'},
    {"7 key [VK_7]", '7'},
    {"8 key [VK_8]", '8'},
    {"9 key [VK_9]", '9'},
    {"A key [VK_A]", 'A'},
    {"B key [VK_B]", 'B'},
    {"C key [VK_C]", 'C'},
    {"D key [VK_D]", 'D'},
    {"E key [VK_E]", 'E'},
    {"F key [VK_F]", 'F'},
    {"G key [VK_G]", 'G'},
    {"H key [VK_H]", 'H'},
    {"I key [VK_I]", 'I'},
    {"J key [VK_J]", 'J'},
    {"K key [VK_K]", 'K'},
    {"L key [VK_L]", 'L'},
    {"M key [VK_M]", 'M'},
    {"N key [VK_N]", 'N'},
    {"O key [VK_O]", 'O'},
    {"P key [VK_P]", 'P'},
    {"Q key [VK_Q]", 'Q'},
    {"R key [VK_R]", 'R'},
    {"S key [VK_S]", 'S'},
    {"T key [VK_T]", 'T'},
    {"U key [VK_U]", 'U'},
    {"V key [VK_V]", 'V'},
    {"W key [VK_W]", 'W'},
    {"X key [VK_X]", 'X'},
    {"Y key [VK_Y]", 'Y'},
    {"Z key [VK_Z]", 'Z'},
    {"Left Windows key (Microsoft Natural Keyboard) [VK_LWIN]", 91},
    {"Right Windows key (Microsoft Natural Keyboard) [VK_RWIN]", 92},
    {"Applications key (Microsoft Natural Keyboard) [VK_APPS]", 93},
    {"Numeric keypad 0 key [VK_NUMPAD0]", 96},
    {"Numeric keypad 1 key [VK_NUMPAD1]", 97},
    {"Numeric keypad 2 key [VK_NUMPAD2]", 98},
    {"Numeric keypad 3 key [VK_NUMPAD3]", 99},
    {"Numeric keypad 4 key [VK_NUMPAD4]", 100},
    {"Numeric keypad 5 key [VK_NUMPAD5]", 101},
    {"Numeric keypad 6 key [VK_NUMPAD6]", 102},
    {"Numeric keypad 7 key [VK_NUMPAD7]", 103},
    {"Numeric keypad 8 key [VK_NUMPAD8]", 104},
    {"Numeric keypad 9 key [VK_NUMPAD9]", 105},
    {"Multiply key [VK_MULTIPLY]", 106},
    {"Add key [VK_ADD]", 107},
    {"Separator key [VK_SEPARATOR]", 108},
    {"Subtract key [VK_SUBTRACT]", 109},
    {"Decimal key [VK_DECIMAL]", 110},
    {"Divide key [VK_DIVIDE]", 111},
    {"F1 key [VK_F1]", 112},
    {"F2 key [VK_F2]", 113},
    {"F3 key [VK_F3]", 114},
    {"F4 key [VK_F4]", 115},
    {"F5 key [VK_F5]", 116},
    {"F6 key [VK_F6]", 117},
    {"F7 key [VK_F7]", 118},
    {"F8 key [VK_F8]", 119},
    {"F9 key [VK_F9]", 120},
    {"F10 key [VK_F10]", 121},
    {"F11 key [VK_F11]", 122},
    {"F12 key [VK_F12]", 123},
    {"F13 key [VK_F13]", 124},
    {"F14 key [VK_F14]", 125},
    {"F15 key [VK_F15]", 126},
    {"F16 key [VK_F16]", 127},
    {"F17 key [VK_F17]", 128},
    {"F18 key [VK_F18]", 129},
    {"F19 key [VK_F19]", 130},
    {"F20 key [VK_F20]", 131},
    {"F21 key [VK_F21]", 132},
    {"F22 key [VK_F22]", 133},
    {"F23 key [VK_F23]", 134},
    {"F24 key [VK_F24]", 135},
    {"SCROLL LOCK key [VK_SCROLL]", 145},
    {"Alt Key", kVkMenu},
}};

// The first row whose Key equals the low 8 bits of code, or null.
const TKeybKey* FindKeyboardKey(std::int32_t code);

}  // namespace corvane
