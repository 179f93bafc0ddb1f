#include "actions/x11/keymap.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <memory>

namespace corvane::x11 {
namespace {

struct XFreeDeleter {
    void operator()(KeySym* symbols) const { XFree(symbols); }
};

}  // namespace

bool Keymap::Load(XDisplay* display) {
    if (loaded_) {
        return true;
    }
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    if (maxKeycode < minKeycode) {
        return false;
    }
    int perKeycode = 0;
    const std::unique_ptr<KeySym, XFreeDeleter> mapping(XGetKeyboardMapping(
        display, static_cast<KeyCode>(minKeycode), maxKeycode - minKeycode + 1, &perKeycode));
    if (!mapping || perKeycode <= 0) {
        return false;
    }
    minKeycode_ = minKeycode;
    maxKeycode_ = maxKeycode;
    symbolsPerKeycode_ = perKeycode;
    const auto count = static_cast<std::size_t>(maxKeycode - minKeycode + 1) *
                       static_cast<std::size_t>(perKeycode);
    symbols_.assign(mapping.get(), mapping.get() + count);
    // A loan whose keycode someone else has remapped since is no longer ours.
    std::erase_if(loans_, [this](const Loan& loan) {
        const XKeySym* symbols = SymbolsOf(loan.keycode);
        return symbols == nullptr || symbols[0] != loan.keysym;
    });
    loaded_ = true;
    return true;
}

const XKeySym* Keymap::SymbolsOf(int keycode) const {
    if (keycode < minKeycode_ || keycode > maxKeycode_) {
        return nullptr;
    }
    return symbols_.data() + static_cast<std::size_t>(keycode - minKeycode_) *
                                 static_cast<std::size_t>(symbolsPerKeycode_);
}

bool Keymap::IsEmpty(int keycode) const {
    const XKeySym* symbols = SymbolsOf(keycode);
    return symbols != nullptr && std::all_of(symbols, symbols + symbolsPerKeycode_,
                                             [](XKeySym symbol) { return symbol == NoSymbol; });
}

XKeyCode Keymap::KeycodeFor(XDisplay* display, XKeySym keysym) {
    if (keysym == NoSymbol || !Load(display)) {
        return 0;
    }
    for (int keycode = minKeycode_; keycode <= maxKeycode_; ++keycode) {
        if (SymbolsOf(keycode)[0] == keysym) {
            const auto found = static_cast<XKeyCode>(keycode);
            if (auto loan = std::ranges::find(loans_, found, &Loan::keycode);
                loan != loans_.end()) {
                loan->lastUse = ++useClock_;
            }
            return found;
        }
    }
    return Lend(display, keysym);
}

XKeyCode Keymap::Lend(XDisplay* display, XKeySym keysym) {
    XKeyCode keycode = 0;
    for (int candidate = minKeycode_; candidate <= maxKeycode_ && keycode == 0; ++candidate) {
        if (IsEmpty(candidate)) {
            keycode = static_cast<XKeyCode>(candidate);
        }
    }
    auto loan = loans_.end();
    if (keycode == 0) {
        loan = std::ranges::min_element(loans_, {}, &Loan::lastUse);
        if (loan == loans_.end()) {
            return 0;
        }
        keycode = loan->keycode;
    }
    KeySym symbol = keysym;
    XChangeKeyboardMapping(display, keycode, 1, &symbol, 1);
    // The server fills the keycode's other positions with NoSymbol; keep the copy in
    // step until its MappingNotify makes the whole mapping be read again.
    XKeySym* symbols = symbols_.data() + static_cast<std::size_t>(keycode - minKeycode_) *
                                             static_cast<std::size_t>(symbolsPerKeycode_);
    std::fill(symbols, symbols + symbolsPerKeycode_, NoSymbol);
    symbols[0] = keysym;
    if (loan == loans_.end()) {
        loans_.push_back({keycode, keysym, ++useClock_});
    } else {
        *loan = {keycode, keysym, ++useClock_};
    }
    return keycode;
}

void Keymap::ReturnLoans(XDisplay* display) {
    loaded_ = false;
    if (!Load(display)) {
        return;
    }
    for (const Loan& loan : loans_) {
        KeySym nothing = NoSymbol;
        XChangeKeyboardMapping(display, loan.keycode, 1, &nothing, 1);
    }
    loans_.clear();
    loaded_ = false;
}

}  // namespace corvane::x11
