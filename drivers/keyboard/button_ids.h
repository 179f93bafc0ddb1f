#pragma once

#include <cstdint>
#include <optional>

namespace corvane::keyboard {

// The button ids of keyboard.dll: a key of a keyboard is its Windows virtual-key
// code (1 to 0xFE, VK_VOLUME_UP is 0xAF); a button of a consumer-control device is
// its HID usage id on the consumer page plus 0x10000 (Volume Up, usage 0xE9, is
// 0x100E9 = 65769). The two ranges cannot meet.
inline constexpr std::int32_t kConsumerButtonBase = 0x10000;

inline constexpr std::int32_t KeyButton(std::uint32_t virtualKey) {
    return static_cast<std::int32_t>(virtualKey);
}

inline constexpr std::int32_t ConsumerButton(std::uint16_t usage) {
    return kConsumerButtonBase + usage;
}

inline constexpr bool IsKeyButton(std::int32_t button) {
    return button > 0 && button < 0xFF;
}

inline constexpr bool IsConsumerButton(std::int32_t button) {
    return button > kConsumerButtonBase && button <= kConsumerButtonBase + 0xFFFF;
}

// The virtual key that Windows itself makes of a consumer usage (the media, volume
// and browser keys), which is what the keyboard hook sees of that button; nothing for
// the usages Windows turns into no key.
std::optional<std::uint32_t> VirtualKeyOfConsumerUsage(std::uint16_t usage);

}  // namespace corvane::keyboard
