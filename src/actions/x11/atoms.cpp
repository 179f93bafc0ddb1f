#include "actions/x11/atoms.h"

#include <X11/Xlib.h>

#include <array>

namespace corvane::x11 {

Atoms Atoms::Intern(XDisplay* display) {
    std::array<const char*, 14> names{
        "_NET_ACTIVE_WINDOW",
        "_NET_SUPPORTED",
        "_NET_SUPPORTING_WM_CHECK",
        "_NET_WM_NAME",
        "_NET_WM_PID",
        "_NET_WM_STATE",
        "_NET_WM_STATE_MAXIMIZED_VERT",
        "_NET_WM_STATE_MAXIMIZED_HORZ",
        "_NET_CLOSE_WINDOW",
        "WM_PROTOCOLS",
        "WM_DELETE_WINDOW",
        "WM_STATE",
        "UTF8_STRING",
        "COMPOUND_TEXT",
    };
    std::array<Atom, names.size()> atoms{};
    if (XInternAtoms(display, const_cast<char**>(names.data()), static_cast<int>(names.size()),
                     False, atoms.data()) == 0) {
        atoms.fill(0);
    }
    return Atoms{atoms[0], atoms[1], atoms[2], atoms[3],  atoms[4],  atoms[5],  atoms[6],
                 atoms[7], atoms[8], atoms[9], atoms[10], atoms[11], atoms[12], atoms[13]};
}

}  // namespace corvane::x11
