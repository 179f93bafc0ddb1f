#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "actions/x11/xlib_names.h"

namespace corvane::x11 {

struct Atoms;

// The window's title: _NET_WM_NAME (UTF-8), else WM_NAME converted to UTF-8; empty
// when it has neither or does not exist.
std::string WindowTitle(XDisplay* display, const Atoms& atoms, XWindow window);

// The class part (the second text) of the window's WM_CLASS; empty when missing.
std::string WindowClassName(XDisplay* display, const Atoms& atoms, XWindow window);

// The process id the window's client put in _NET_WM_PID; nothing when missing.
std::optional<std::uint32_t> WindowProcessId(XDisplay* display, const Atoms& atoms, XWindow window);

}  // namespace corvane::x11
