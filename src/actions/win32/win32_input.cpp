#include "actions/win32/win32_input.h"

#include <vector>

#include "actions/key_sequence.h"
#include "actions/keyboard_keys.h"
#include "actions/mouse_events.h"
#include "actions/win32/input_calls.h"

namespace corvane::win32 {
namespace {

// MOUSEEVENTF_* and the XBUTTON numbers.
constexpr std::uint32_t kLeftDown = 0x0002;
constexpr std::uint32_t kLeftUp = 0x0004;
constexpr std::uint32_t kRightDown = 0x0008;
constexpr std::uint32_t kRightUp = 0x0010;
constexpr std::uint32_t kMiddleDown = 0x0020;
constexpr std::uint32_t kMiddleUp = 0x0040;
constexpr std::uint32_t kXDown = 0x0080;
constexpr std::uint32_t kXUp = 0x0100;
constexpr std::uint32_t kWheel = 0x0800;
constexpr std::uint32_t kXButton1 = 1;
constexpr std::uint32_t kXButton2 = 2;
// One wheel notch; the data word carries it as a signed 32-bit number.
constexpr std::int32_t kWheelDelta = 120;

MouseEventCall ButtonCall(MouseEvent::Kind kind, MouseButton button) {
    const bool down = kind == MouseEvent::Kind::Press;
    switch (button) {
        case MouseButton::Left:
            return {down ? kLeftDown : kLeftUp, 0};
        case MouseButton::Right:
            return {down ? kRightDown : kRightUp, 0};
        case MouseButton::Middle:
            return {down ? kMiddleDown : kMiddleUp, 0};
        case MouseButton::X1:
            return {down ? kXDown : kXUp, kXButton1};
        case MouseButton::X2:
            return {down ? kXDown : kXUp, kXButton2};
    }
    return {};
}

}  // namespace

std::optional<MouseEventCall> MouseEventCallFor(std::string_view command) {
    const std::optional<MouseEvent> event = MouseEventFor(command);
    if (!event) {
        return std::nullopt;
    }
    switch (event->kind) {
        case MouseEvent::Kind::WheelUp:
            return MouseEventCall{kWheel, static_cast<std::uint32_t>(kWheelDelta)};
        case MouseEvent::Kind::WheelDown:
            return MouseEventCall{kWheel, static_cast<std::uint32_t>(-kWheelDelta)};
        case MouseEvent::Kind::Press:
        case MouseEvent::Kind::Release:
            return ButtonCall(event->kind, event->button);
    }
    return std::nullopt;
}

void Win32Input::SendKeyboardEvent(std::uint8_t key, bool alt, bool ctrl, bool shift, bool win,
                                   std::int32_t choice) {
    const std::vector<KeyStroke> strokes =
        KeyboardEventSequence(key, alt, ctrl, shift, win, choice);
    if (strokes.empty()) {
        return;
    }
    const auto keyScanCode = static_cast<std::uint8_t>(
        key == kVkMenu ? kAltKeyScanCode : calls_.MapVirtualKeyToScanCode(key));
    for (const KeyStroke& stroke : strokes) {
        const std::uint8_t scanCode =
            stroke.key == key
                ? keyScanCode
                : static_cast<std::uint8_t>(calls_.MapVirtualKeyToScanCode(stroke.key));
        calls_.KeybdEvent(stroke.key, scanCode, stroke.down ? 0 : kKeyEventKeyUp);
    }
}

void Win32Input::SendMouseEvent(std::string_view command) {
    if (const std::optional<MouseEventCall> call = MouseEventCallFor(command)) {
        calls_.MouseEvent(call->Flags, call->Data);
    }
}

}  // namespace corvane::win32
