#pragma once

#include <string>
#include <string_view>

namespace corvane {

// Texts are UTF-8 inside Corvane, while the Windows "A" functions take and give texts
// in the system's ANSI code page. These convert at that boundary, through UTF-16.
//
// A character that the ANSI code page cannot hold becomes the code page's default
// character (usually "?"); a byte sequence that is not valid in the source encoding
// becomes U+FFFD (or that default character). A text longer than the system
// functions can measure converts to an empty text. NULs are kept.
std::string Utf8ToAnsi(std::string_view utf8);
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace corvane
