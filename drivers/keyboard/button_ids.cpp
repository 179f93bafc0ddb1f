#include "button_ids.h"

#include <array>
#include <utility>

namespace corvane::keyboard {

std::optional<std::uint32_t> VirtualKeyOfConsumerUsage(std::uint16_t usage) {
    // Consumer usage id -> virtual key (VK_BROWSER_BACK 0xA6 ... VK_LAUNCH_APP2 0xB7).
    static constexpr std::array<std::pair<std::uint16_t, std::uint32_t>, 18> kKeys{{
        {0x224, 0xA6},  // AC Back -> VK_BROWSER_BACK
        {0x225, 0xA7},  // AC Forward -> VK_BROWSER_FORWARD
        {0x227, 0xA8},  // AC Refresh -> VK_BROWSER_REFRESH
        {0x226, 0xA9},  // AC Stop -> VK_BROWSER_STOP
        {0x221, 0xAA},  // AC Search -> VK_BROWSER_SEARCH
        {0x22A, 0xAB},  // AC Bookmarks -> VK_BROWSER_FAVORITES
        {0x223, 0xAC},  // AC Home -> VK_BROWSER_HOME
        {0x0E2, 0xAD},  // Mute -> VK_VOLUME_MUTE
        {0x0EA, 0xAE},  // Volume Decrement -> VK_VOLUME_DOWN
        {0x0E9, 0xAF},  // Volume Increment -> VK_VOLUME_UP
        {0x0B5, 0xB0},  // Scan Next Track -> VK_MEDIA_NEXT_TRACK
        {0x0B6, 0xB1},  // Scan Previous Track -> VK_MEDIA_PREV_TRACK
        {0x0B7, 0xB2},  // Stop -> VK_MEDIA_STOP
        {0x0CD, 0xB3},  // Play/Pause -> VK_MEDIA_PLAY_PAUSE
        {0x18A, 0xB4},  // AL Email Reader -> VK_LAUNCH_MAIL
        {0x183, 0xB5},  // AL Consumer Control Configuration -> VK_LAUNCH_MEDIA_SELECT
        {0x194, 0xB6},  // AL Local Machine Browser -> VK_LAUNCH_APP1
        {0x192, 0xB7},  // AL Calculator -> VK_LAUNCH_APP2
    }};
    for (const auto& [consumerUsage, virtualKey] : kKeys) {
        if (consumerUsage == usage) {
            return virtualKey;
        }
    }
    return std::nullopt;
}

}  // namespace corvane::keyboard
