#include <algorithm>

#include "actions/keyboard_keys.h"
#include "actions/sendable_messages.h"

namespace corvane {

const TKeybKey* FindKeyboardKey(std::int32_t code) {
    const auto key = static_cast<std::uint8_t>(code & 0xFF);
    const auto* row = std::ranges::find(KeyboardKeys, key, &TKeybKey::Key);
    return row != KeyboardKeys.end() ? row : nullptr;
}

const TCVSendableMessage* FindSendableMessage(std::int32_t number) {
    const auto id = static_cast<std::uint32_t>(number) & 0xFFFFU;
    const auto* row = std::ranges::find(SendableMessages, id, &TCVSendableMessage::MessageId);
    return row != SendableMessages.end() ? row : nullptr;
}

}  // namespace corvane
