#pragma once

#include <cstdint>
#include <vector>

#include "actions/x11/xlib_names.h"

namespace corvane::x11 {

// The server's keyboard mapping as this program last read it, and the spare
// keycodes it lends to keysyms that no key produces (F13 to F24 and the keypad
// digits on many keymaps).
//
// A lent keycode keeps its keysym until another keysym needs it (the least recently
// used one is taken when every spare keycode is lent) or until ReturnLoans, which the
// owner calls when it closes. Giving it back right after the key event would race
// with the receiving application: it reads the mapping only when it handles the
// event, and would then find the keycode empty again.
//
// Not synchronised: its owner serialises every use.
class Keymap {
  public:
    // The keycode whose unmodified keysym is keysym; lends a spare keycode when no
    // key has it. 0 when none can be had.
    XKeyCode KeycodeFor(XDisplay* display, XKeySym keysym);

    // The server's mapping changed: read it again before the next use.
    void Invalidate() { loaded_ = false; }

    // Empties every lent keycode that still holds the keysym it was lent to.
    void ReturnLoans(XDisplay* display);

  private:
    struct Loan {
        XKeyCode keycode;
        XKeySym keysym;
        std::uint64_t lastUse;
    };

    bool Load(XDisplay* display);
    const XKeySym* SymbolsOf(int keycode) const;
    bool IsEmpty(int keycode) const;
    XKeyCode Lend(XDisplay* display, XKeySym keysym);

    bool loaded_ = false;
    int minKeycode_ = 0;
    int maxKeycode_ = -1;
    int symbolsPerKeycode_ = 0;
    std::vector<XKeySym> symbols_;  // symbolsPerKeycode_ keysyms for each keycode
    std::vector<Loan> loans_;
    std::uint64_t useClock_ = 0;
};

}  // namespace corvane::x11
