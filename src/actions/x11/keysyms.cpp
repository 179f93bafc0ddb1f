#include "actions/x11/keysyms.h"

#include <X11/keysym.h>

#include <array>

namespace corvane::x11 {
namespace {

// Indexed by virtual-key code; 0 where the key table has no key.
constexpr std::array<XKeySym, 256> MakeKeysymTable() {
    std::array<XKeySym, 256> table{};
    table[8] = XK_BackSpace;
    table[9] = XK_Tab;
    table[13] = XK_Return;
    table[16] = XK_Shift_L;
    table[17] = XK_Control_L;
    table[18] = XK_Alt_L;
    table[19] = XK_Pause;
    table[20] = XK_Caps_Lock;
    table[27] = XK_Escape;
    table[32] = XK_space;
    table[33] = XK_Prior;
    table[34] = XK_Next;
    table[35] = XK_End;
    table[36] = XK_Home;
    table[37] = XK_Left;
    table[38] = XK_Up;
    table[39] = XK_Right;
    table[40] = XK_Down;
    table[45] = XK_Insert;
    table[46] = XK_Delete;
    for (unsigned digit = 0; digit < 10; ++digit) {
        table['0' + digit] = XK_0 + digit;
        table[96 + digit] = XK_KP_0 + digit;
    }
    for (unsigned letter = 0; letter < 26; ++letter) {
        table['A' + letter] = XK_a + letter;
    }
    table[91] = XK_Super_L;
    table[92] = XK_Super_R;
    table[93] = XK_Menu;
    table[106] = XK_KP_Multiply;
    table[107] = XK_KP_Add;
    table[108] = XK_KP_Separator;
    table[109] = XK_KP_Subtract;
    table[110] = XK_KP_Decimal;
    table[111] = XK_KP_Divide;
    for (unsigned function = 0; function < 24; ++function) {
        table[112 + function] = XK_F1 + function;
    }
    table[145] = XK_Scroll_Lock;
    return table;
}

constexpr std::array<XKeySym, 256> kKeysyms = MakeKeysymTable();

}  // namespace

XKeySym KeysymForKey(std::uint8_t key) {
    return kKeysyms[key];
}

}  // namespace corvane::x11
