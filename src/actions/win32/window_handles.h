#pragma once

#include <windows.h>

#include <cstdint>

#include "actions/window_queries.h"

namespace corvane::win32 {

inline WindowHandle ToWindowHandle(HWND window) {
    return reinterpret_cast<std::uintptr_t>(window);
}

// The window a handle names; null for a handle too wide to be one of this system's.
inline HWND ToHwnd(WindowHandle handle) {
    if (handle > UINTPTR_MAX) {
        return nullptr;
    }
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
}

}  // namespace corvane::win32
