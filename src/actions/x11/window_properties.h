#pragma once

#include <optional>
#include <string>
#include <vector>

#include "actions/x11/xlib_names.h"

namespace corvane::x11 {

struct Atoms;

// Readers of window properties. A property that is missing, of another type or
// format than asked for, or on a window that does not exist (the error is trapped
// by the caller's ErrorTrap) reads as nothing.

// The 32-bit items of a property of the given type (WINDOW, ATOM, CARDINAL...).
std::optional<std::vector<XId>> ReadIdList(XDisplay* display, XWindow window, XAtom property,
                                           XAtom type);

// The first item of the same.
std::optional<XId> ReadId(XDisplay* display, XWindow window, XAtom property, XAtom type);

// True when the window has the property, whatever its type.
bool HasProperty(XDisplay* display, XWindow window, XAtom property);

// A text property as UTF-8: UTF8_STRING as it is, STRING converted from Latin-1,
// COMPOUND_TEXT converted by Xlib; any other 8-bit type is taken as it is. When
// type is not 0, only a property of that type is read.
std::optional<std::string> ReadText(XDisplay* display, const Atoms& atoms, XWindow window,
                                    XAtom property, XAtom type = 0);

// The raw bytes of an 8-bit property of any type, with the type found.
struct RawText {
    std::string bytes;
    XAtom type = 0;
};
std::optional<RawText> ReadRawText(XDisplay* display, XWindow window, XAtom property);

}  // namespace corvane::x11
