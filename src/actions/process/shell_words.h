#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Splits a parameter text into words the way a POSIX shell splits the words of a
// simple command: blanks (space, tab, newline) separate words; single quotes keep
// everything literally; double quotes keep everything literally except that a
// backslash escapes $ ` " \ and newline; an unquoted backslash keeps the next
// character literally; backslash-newline joins lines; quoted empty text ('' or "")
// is an empty word. Nothing is expanded or interpreted: $, `, ~, *, ?, #, ;, | and
// redirections are ordinary characters. Returns nothing when a quote is not closed.
std::optional<std::vector<std::string>> SplitShellWords(std::string_view text);

}  // namespace corvane
