#include "actions/key_sequence.h"

#include <algorithm>

#include "actions/input_synthesis.h"
#include "actions/keyboard_keys.h"

namespace corvane {

std::vector<KeyStroke> KeyboardEventSequence(std::uint8_t key, bool alt, bool ctrl, bool shift,
                                             bool win, std::int32_t choice) {
    if (std::ranges::find(KeyboardKeys, key, &TKeybKey::Key) == KeyboardKeys.end()) {
        return {};
    }
    const bool press = choice == static_cast<std::int32_t>(KeyboardChoice::PressAndRelease) ||
                       choice == static_cast<std::int32_t>(KeyboardChoice::PressOnly);
    const bool release = choice == static_cast<std::int32_t>(KeyboardChoice::PressAndRelease) ||
                         choice == static_cast<std::int32_t>(KeyboardChoice::ReleaseOnly);
    if (!press && !release) {
        return {};
    }
    std::vector<std::uint8_t> modifiers;
    if (key != kVkMenu) {
        const std::pair<bool, std::uint8_t> selected[] = {
            {alt, kVkMenu}, {ctrl, kVkControl}, {shift, kVkShift}, {win, kVkLeftWindows}};
        for (const auto& [on, code] : selected) {
            if (on) {
                modifiers.push_back(code);
            }
        }
    }
    std::vector<KeyStroke> strokes;
    if (press) {
        for (const std::uint8_t modifier : modifiers) {
            strokes.push_back({modifier, true});
        }
        strokes.push_back({key, true});
    }
    if (release) {
        strokes.push_back({key, false});
        for (const std::uint8_t modifier : modifiers) {
            strokes.push_back({modifier, false});
        }
    }
    return strokes;
}

}  // namespace corvane
