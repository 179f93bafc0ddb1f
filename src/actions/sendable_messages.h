#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace corvane {

// A message that "object|send-to-focused" actions may send to the focused control.
struct TCVSendableMessage {
    std::string_view Caption;
    std::uint32_t MessageId;
};

inline constexpr std::uint32_t kMessageCut = 768;
inline constexpr std::uint32_t kMessageCopy = 769;
inline constexpr std::uint32_t kMessagePaste = 770;

// The only messages that can ever be sent, in lookup order.
inline constexpr std::array<TCVSendableMessage, 3> SendableMessages{{
    {"Copy (WM_COPY)", kMessageCopy},
    {"Cut (WM_CUT)", kMessageCut},
    {"Paste (WM_PASTE)", kMessagePaste},
}};

// The first row whose MessageId equals the low 16 bits of number, or null.
const TCVSendableMessage* FindSendableMessage(std::int32_t number);

}  // namespace corvane
