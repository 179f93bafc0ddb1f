#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The separator of command strings, driver event texts, tray hints and rectangle texts.
inline constexpr char kFieldSeparator = '|';

using TextList = std::vector<std::string>;

// True when text begins with prefix; an empty prefix is always found.
bool StartsWith(std::string_view text, std::string_view prefix);

// True when text ends with suffix, compared exactly.
bool EndsWith(std::string_view text, std::string_view suffix);

// Splits text at every separator. An empty text gives one empty field, a trailing
// separator a final empty field. There is no escape.
TextList SplitFields(char separator, std::string_view text);

// Same, appending the fields to target (which is not cleared) and returning it.
TextList& SplitFields(char separator, std::string_view text, TextList& target);

// Appends empty fields until the list holds at least count fields, so that reading
// a missing field gives an empty text.
void FillFields(TextList& fields, std::size_t count);

// Splits at "|" and fills up to count fields in one step.
TextList SplitCommand(std::string_view command, std::size_t count);

// Appends the UTF-8 form of a Unicode code point (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// Field index of a "|"-separated text without copying: the same field that splitting
// and filling up would give, so a missing field is empty. The view points into text.
std::string_view FieldAt(std::string_view text, std::size_t index);

// The text that follows the first count fields and their separators, so
// TextAfterFields("a|b|c|d", 2) is "c|d"; empty when the text has no further field.
std::string_view TextAfterFields(std::string_view text, std::size_t count);

}  // namespace corvane
