#pragma once

#include <cstdint>
#include <vector>

#include "engine/shared_command.h"
#include "engine/shared_text.h"

namespace corvane {

// Values of TCVAction::Kind. Any other value makes a line inert.
inline constexpr std::uint8_t kActionKind = 0;
inline constexpr std::uint8_t kConditionKind = 1;

// One line of a script. What the line does is encoded in Command, a "|"-separated
// command string kept with its typed form (Command.Parsed()); Caption and Image only
// serve the configuration window. The texts are shared between copies (most captions,
// commands and icons repeat many times), so copying a script costs a reference per
// text; a line is still a value.
struct TCVAction {
    std::uint8_t Kind = kActionKind;
    SharedText Caption;
    SharedCommand Command;
    std::uint8_t Indentation = 0;  // nesting level, 0 at the top of the script
    SharedText Image;              // icon file name in the images folder, may be empty

    friend bool operator==(const TCVAction&, const TCVAction&) = default;
};

// One script: the ordered lines of one button and event type.
using TCVActionArray = std::vector<TCVAction>;

}  // namespace corvane
