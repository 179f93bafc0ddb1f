#include "actions/win32/input_calls.h"

#include <windows.h>

#include "actions/win32/injected_key_marker.h"

namespace corvane::win32 {

std::uint32_t User32InputCalls::MapVirtualKeyToScanCode(std::uint8_t virtualKey) {
    return MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
}

void User32InputCalls::KeybdEvent(std::uint8_t virtualKey, std::uint8_t scanCode,
                                  std::uint32_t flags) {
    keybd_event(virtualKey, scanCode, flags, kCorvaneInjectedKeyMarker);
}

void User32InputCalls::MouseEvent(std::uint32_t flags, std::uint32_t data) {
    mouse_event(flags, 0, 0, data, 0);
}

}  // namespace corvane::win32
