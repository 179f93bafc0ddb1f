#pragma once

#include <cstdint>
#include <string_view>

namespace corvane {

// How a keyboard action sends its key.
enum class KeyboardChoice : std::int32_t {
    PressAndRelease = 0,
    PressOnly = 1,
    ReleaseOnly = 2,
};

// Keys and mouse buttons sent as if the user typed or clicked them; they reach
// whatever has the focus at that moment.
class InputSynthesis {
  public:
    virtual ~InputSynthesis() = default;

    // Sends a key of the key table with the selected modifiers. choice is a
    // KeyboardChoice value; any other value sends nothing.
    virtual void SendKeyboardEvent(std::uint8_t key, bool alt, bool ctrl, bool shift, bool win,
                                   std::int32_t choice) = 0;
    // Sends the mouse event named by a whole mouse command; other texts send nothing.
    virtual void SendMouseEvent(std::string_view command) = 0;
};

}  // namespace corvane
