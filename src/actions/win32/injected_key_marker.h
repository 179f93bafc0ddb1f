#pragma once

#include <cstdint>

namespace corvane::win32 {

// The extra information (dwExtraInfo) that Corvane puts on the keys it synthesises
// itself. Windows hands it on to low-level keyboard hooks and to Raw Input, so that
// Corvane's own keyboard driver can tell a key a script sent from a key a user
// pressed, and neither withholds nor reports it. Plain C++, no windows.h: the
// driver's portable core checks it too.
inline constexpr std::uintptr_t kCorvaneInjectedKeyMarker = 0x4352564E;  // "CRVN"

}  // namespace corvane::win32
