#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::evdev {

// Who an input device is, as the kernel tells it.
struct DeviceIdentity {
    std::filesystem::path node;  // /dev/input/eventN
    std::string name;
    std::string phys;  // physical path, e.g. "usb-0000:00:14.0-2/input0"
    std::uint16_t bustype = 0;
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
};

// Which device a Corvane device is. Every part given must match; a link (a
// /dev/input/by-id or by-path name, or any other path of an event node) matches the
// node it leads to, so two identical keyboards can be told apart by their port.
struct DeviceMatch {
    std::optional<std::string> name;
    std::optional<std::uint16_t> vendor;
    std::optional<std::uint16_t> product;
    std::optional<std::string> phys;
    std::optional<std::filesystem::path> link;

    bool Empty() const { return !name && !vendor && !product && !phys && !link; }
};

bool Matches(const DeviceMatch& match, const DeviceIdentity& device);

// A match written as one text: comma-separated parts "name=...", "vendor=046d",
// "product=c52b" (hexadecimal, as the kernel and lsusb show them), "phys=...",
// "link=..."; or a path of an event node ("/dev/input/by-id/..."), which is a link.
// Nothing, with a reason, when the text is not such a match.
std::optional<DeviceMatch> ParseDeviceMatch(std::string_view text, std::string& error);

// A vendor or product id: four hexadecimal digits at most, "0x" allowed in front.
std::optional<std::uint16_t> ParseDeviceId(std::string_view text);

// A vendor or product id as four lower-case hexadecimal digits ("046d").
std::string HexId(std::uint16_t id);

// The match as the text ParseDeviceMatch reads.
std::string DescribeMatch(const DeviceMatch& match);

}  // namespace corvane::evdev
