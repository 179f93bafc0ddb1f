#pragma once

#include <string>
#include <string_view>

namespace corvane::fuzz {

// Stops the run because something that must hold for every input does not: prints what
// broke on stderr and aborts, which libFuzzer and the replay test both see as a crash.
[[noreturn]] void Fail(std::string_view what);

// Fail(what) unless holds. For messages that cost nothing to build; a message put
// together from the input is better built only on the way to Fail.
inline void Require(bool holds, std::string_view what) {
    if (!holds) {
        Fail(what);
    }
}

// The text as a C string literal, bytes outside printable ASCII escaped, for messages.
std::string Quoted(std::string_view text);

}  // namespace corvane::fuzz
