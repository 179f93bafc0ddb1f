#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "input_records.h"

namespace corvane::keyboard {

// Which devices a Corvane device is: every part given must match. A receiver that
// shows Windows a keyboard and a consumer-control device with the same vendor and
// product is served as one device, both of its parts; the instance path picks one
// of two identical devices (or one part).
struct DeviceChoice {
    std::optional<std::uint16_t> vendor;
    std::optional<std::uint16_t> product;
    // Normalised (see NormaliseDevicePath).
    std::optional<std::string> path;

    bool Empty() const { return !vendor && !product && !path; }
};

bool Matches(const DeviceChoice& choice, const DeviceArrival& device);

// A device path in one form, so that the Raw Input device name
// ("\\?\HID#VID_046D&PID_C52B&MI_00#7&2a3e1b2&0&0000#{884b96c3-56ef-11d1-bc8c-00a0c91405dd}")
// and the instance path that Device Manager shows ("HID\VID_046D&PID_C52B&MI_00\7&2A3E1B2&0&0000")
// compare equal: without "\\?\" and the interface class, "#" as "\", upper case.
std::string NormaliseDevicePath(std::string_view path);

// The vendor and product ids written in a device path ("VID_046D&PID_C52B", or
// "VID&0002046D_PID&C52B" for Bluetooth); zero for those not written there.
struct PathIds {
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
};
PathIds IdsOfDevicePath(std::string_view path);

// A vendor or product id: four hexadecimal digits at most, "0x" allowed in front.
std::optional<std::uint16_t> ParseHexId(std::string_view text);

// A vendor or product id as four lower-case hexadecimal digits ("046d").
std::string HexId(std::uint16_t id);

// The choice as device.xml writes it: vendor="046d" product="c52b" path="...".
std::string DescribeChoice(const DeviceChoice& choice);

}  // namespace corvane::keyboard
