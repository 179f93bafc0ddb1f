#pragma once

#include <cstddef>
#include <string>

namespace corvane {

// Reading the texts a plug-in hands over. The memory belongs to the plug-in: every
// text is copied, and no pointer into it is kept.

// A copy of a NUL-terminated text; a null pointer is an empty text.
std::string CopyText(const char* text);

// Number of texts in a counted array: the 32-bit count stored 4 bytes before the
// first element. A null array, or a negative count, holds none.
std::size_t CountedLength(const char* const* array);

// A copy of text index of a counted array; index must be below CountedLength.
std::string CountedText(const char* const* array, std::size_t index);

}  // namespace corvane
