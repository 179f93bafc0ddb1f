#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "device_choice.h"

namespace corvane::keyboard {

// What the driver reads from its device's device.xml: the element "keyboard" (a child
// of "device", which Corvane's own reader ignores) says which devices to serve,
//
//   <keyboard vendor="046d" product="c52b"
//             path="HID\VID_046D&amp;PID_C52B&amp;MI_01\7&amp;2A3E1B2&amp;0&amp;0000"/>
//
// (any of the attributes, all that are given must match; the ids hexadecimal, the
// path as Device Manager or Raw Input writes it), and the "button" elements give the
// virtual keys and consumer usages (see button_ids.h) that are Corvane's buttons.
struct DriverConfig {
    DeviceChoice choice;
    std::set<std::int32_t> buttons;
};

// Nothing, with a reason, when the file cannot be read or has no usable "keyboard".
std::optional<DriverConfig> ReadDriverConfig(const std::filesystem::path& deviceXml,
                                             std::string& error);

// A button id as device.xml writes it: decimal, or hexadecimal after "$" or "0x";
// nothing when it is no id of this driver (see button_ids.h).
std::optional<std::int32_t> ParseButtonId(std::string_view text);

}  // namespace corvane::keyboard
