#include "actions/x11/input_sender.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <vector>

#include "actions/x11/keymap.h"
#include "actions/x11/keysyms.h"

namespace corvane::x11 {

void SendKeyStrokes(XDisplay* display, Keymap& keymap, std::span<const KeyStroke> strokes) {
    std::vector<KeyCode> keycodes;
    keycodes.reserve(strokes.size());
    for (const KeyStroke& stroke : strokes) {
        const KeyCode keycode = keymap.KeycodeFor(display, KeysymForKey(stroke.key));
        if (keycode == 0) {
            return;
        }
        keycodes.push_back(keycode);
    }
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        XTestFakeKeyEvent(display, keycodes[i], strokes[i].down ? True : False, CurrentTime);
    }
}

void SendButtonEvent(XDisplay* display, ButtonEvent event) {
    if (event.kind != ButtonEvent::Kind::Release) {
        XTestFakeButtonEvent(display, event.button, True, CurrentTime);
    }
    if (event.kind != ButtonEvent::Kind::Press) {
        XTestFakeButtonEvent(display, event.button, False, CurrentTime);
    }
}

}  // namespace corvane::x11
