#pragma once

// The HID parsing and device calls of hid.dll. MinGW's headers declare them without
// C linkage, so C++ sees them through this header.
#include <windows.h>

extern "C" {
#include <hidsdi.h>
}
