#pragma once

#include <string_view>

namespace corvane {

// Orders names the way people count: a run of digits compares by its value, so
// "2.so" comes before "10.so"; other characters compare byte by byte, with ASCII
// letters taken in lower case. Names this leaves equal ("a1" and "A01") are ordered
// by their plain bytes, so the order is total and a sorted listing does not depend on
// the file system.
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace corvane
