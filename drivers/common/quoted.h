#pragma once

#include <string>
#include <string_view>

namespace corvane::drivers {

// The text in double quotes, for messages that name a value read from device.xml.
std::string Quoted(std::string_view text);

}  // namespace corvane::drivers
