#pragma once

#include "actions/x11/xlib_names.h"

namespace corvane::x11 {

// The atoms the desktop backend uses, interned once per connection (an atom names a
// property or message type; it does not change while the server runs).
struct Atoms {
    XAtom netActiveWindow;
    XAtom netSupported;
    XAtom netSupportingWmCheck;
    XAtom netWmName;
    XAtom netWmPid;
    XAtom netWmState;
    XAtom netWmStateMaximizedVert;
    XAtom netWmStateMaximizedHorz;
    XAtom netCloseWindow;
    XAtom wmProtocols;
    XAtom wmDeleteWindow;
    XAtom wmState;
    XAtom utf8String;
    XAtom compoundText;

    // Interns every atom in one round trip; the atoms are 0 when that fails.
    static Atoms Intern(XDisplay* display);
};

}  // namespace corvane::x11
