#include "x11/display_probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <stdexcept>

namespace corvane::testing {
namespace {

int IgnoreError(Display* /*display*/, XErrorEvent* /*event*/) {
    return 0;
}

}  // namespace

DisplayProbe::DisplayProbe() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw std::runtime_error("no X display: run the tests through with_desktop.sh");
    }
    XSetErrorHandler(IgnoreError);
}

DisplayProbe::~DisplayProbe() {
    XCloseDisplay(display_);
}

std::vector<std::string> DisplayProbe::AtomNames(unsigned long window, const char* property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<std::string> names;
    if (XGetWindowProperty(display_, window, XInternAtom(display_, property, False), 0, 1024, False,
                           XA_ATOM, &type, &format, &count, &remaining, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(display_, atoms[i]);
            names.emplace_back(name != nullptr ? name : "");
            XFree(name);
        }
    }
    XFree(data);
    return names;
}

std::optional<long> DisplayProbe::WmState(unsigned long window) {
    const Atom wmState = XInternAtom(display_, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::optional<long> state;
    if (XGetWindowProperty(display_, window, wmState, 0, 2, False, wmState, &type, &format, &count,
                           &remaining, &data) == Success &&
        type == wmState && format == 32 && count > 0) {
        state = reinterpret_cast<const long*>(data)[0];
    }
    XFree(data);
    return state;
}

bool DisplayProbe::WindowExists(unsigned long window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) != 0;
}

void DisplayProbe::MovePointerInto(unsigned long window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    XWarpPointer(display_, None, window, 0, 0, 0, 0, attributes.width / 2, attributes.height / 2);
    XSync(display_, False);
}

void DisplayProbe::SetRootProperty(const char* name, const char* type,
                                   const std::vector<long>& values) {
    XChangeProperty(display_, XDefaultRootWindow(display_), XInternAtom(display_, name, False),
                    XInternAtom(display_, type, False), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
    XSync(display_, False);
}

void DisplayProbe::DeleteRootProperty(const char* name) {
    XDeleteProperty(display_, XDefaultRootWindow(display_), XInternAtom(display_, name, False));
    XSync(display_, False);
}

bool DisplayProbe::KeymapHas(const char* keysymName) {
    const KeySym wanted = XStringToKeysym(keysymName);
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(display_, &minKeycode, &maxKeycode);
    int perKeycode = 0;
    KeySym* symbols = XGetKeyboardMapping(display_, static_cast<KeyCode>(minKeycode),
                                          maxKeycode - minKeycode + 1, &perKeycode);
    const std::size_t count = static_cast<std::size_t>(maxKeycode - minKeycode + 1) *
                              static_cast<std::size_t>(perKeycode);
    const bool found =
        symbols != nullptr && std::find(symbols, symbols + count, wanted) != symbols + count;
    XFree(symbols);
    return found;
}

unsigned long DisplayProbe::InternAtom(const char* name) {
    return XInternAtom(display_, name, False);
}

}  // namespace corvane::testing
