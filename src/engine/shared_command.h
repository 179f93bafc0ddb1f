#pragma once

#include <string_view>

#include "engine/command.h"
#include "engine/shared_text.h"

namespace corvane {

// Reads the text of a shared command into its typed form.
struct CommandReading {
    using Result = Command;
    static Command Read(std::string_view text) { return ParseCommand(text); }
};

// The command string of an action line, shared between copies like SharedText, with
// its typed form: the text is read into a Command once, when the shared block is made,
// and every copy of the line, on any thread, runs that Command (Parsed(); UnknownCommand
// for the empty text). The text is kept byte for byte, so a line is written back as it
// was read, whether or not its family was recognised.
using SharedCommand = BasicSharedText<CommandReading>;

}  // namespace corvane
