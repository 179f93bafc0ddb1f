#pragma once

// Names for the Xlib types that the headers of this folder mention, so that only
// .cpp files include the Xlib headers (and their macros stay out of every other
// file). display_connection.cpp checks that they are Xlib's own types.
struct _XDisplay;

namespace corvane::x11 {

using XDisplay = ::_XDisplay;
using XId = unsigned long;  // Window, Atom and KeySym are all of this type
using XWindow = XId;
using XAtom = XId;
using XKeySym = XId;
using XKeyCode = unsigned char;

}  // namespace corvane::x11
