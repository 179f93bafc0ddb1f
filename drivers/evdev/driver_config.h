#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "device_match.h"

namespace corvane::evdev {

// What the driver reads from its device's device.xml: the element "evdev" (a child of
// "device", which Corvane's own reader ignores) says which input device to serve,
//
//   <evdev name="Logitech USB Receiver" vendor="046d" product="c52b"
//          phys="usb-0000:00:14.0-2/input0"
//          link="/dev/input/by-id/usb-Logitech_USB_Receiver-event-kbd"/>
//
// (any of the attributes; all that are given must match), and the "button" elements
// give the key codes (and wheel ids) that are Corvane's buttons.
struct DriverConfig {
    DeviceMatch match;
    std::set<int> buttons;
};

// Nothing, with a reason, when the file cannot be read or has no usable "evdev".
std::optional<DriverConfig> ReadDriverConfig(const std::filesystem::path& deviceXml,
                                             std::string& error);

}  // namespace corvane::evdev
