#pragma once

#include <windows.h>

namespace corvane::win32 {

// The export `name` of a loaded library as a function of type Function, or null when
// the library does not export it.
template <typename Function>
Function BindFunction(HMODULE library, const char* name) {
    const FARPROC address = GetProcAddress(library, name);
    // Through the generic function pointer type, which the compiler accepts as a
    // stand-in for any other without a cast-function-type warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

}  // namespace corvane::win32
