#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane::lirc {

// One button line that lircd broadcasts to its clients:
//
//   <code, hexadecimal> <repeat count, hexadecimal> <button name> <remote name>
//
// for example "0000000000000074 00 KEY_VOLUMEUP devinput-64". The views point into
// the line they were read from.
struct ButtonLine {
    std::uint32_t repeat = 0;  // 0 for a new press, counting up while the button is held
    std::string_view button;
    std::string_view remote;
};

// The line's fields, or nothing when it is not a button line: not exactly four
// fields separated by single blanks, a code that is not 1 to 16 hexadecimal digits,
// or a repeat count that is not 1 to 8. A carriage return at the end is dropped.
std::optional<ButtonLine> ParseButtonLine(std::string_view line);

}  // namespace corvane::lirc
