#include "device_choice.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <system_error>

namespace corvane::keyboard {

namespace {

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// The hexadecimal id of four digits after `key` in an upper-case path ("VID_" then
// "046D"), past `skip` characters (the four-digit source of the vendor id in the
// Bluetooth form "VID&0002046D").
std::optional<std::uint16_t> IdAfter(std::string_view path, std::string_view key,
                                     std::size_t skip = 0) {
    for (std::size_t at = path.find(key); at != std::string_view::npos;
         at = path.find(key, at + 1)) {
        const std::string_view rest = path.substr(at + key.size());
        if (rest.size() >= skip + 4) {
            if (const auto id = ParseHexId(rest.substr(skip, 4))) {
                return id;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

bool Matches(const DeviceChoice& choice, const DeviceArrival& device) {
    if (choice.vendor && *choice.vendor != device.vendor) {
        return false;
    }
    if (choice.product && *choice.product != device.product) {
        return false;
    }
    return !choice.path || *choice.path == NormaliseDevicePath(device.path);
}

std::string NormaliseDevicePath(std::string_view path) {
    for (const std::string_view prefix : {"\\\\?\\", "\\\\.\\", "\\??\\"}) {
        if (path.starts_with(prefix)) {
            path.remove_prefix(prefix.size());
            break;
        }
    }
    if (path.ends_with('}')) {
        const std::size_t brace = path.rfind("#{");
        if (brace != std::string_view::npos) {
            path = path.substr(0, brace);
        }
    }
    std::string normal(path);
    std::transform(normal.begin(), normal.end(), normal.begin(),
                   [](char c) { return c == '#' ? '\\' : Upper(c); });
    return normal;
}

PathIds IdsOfDevicePath(std::string_view path) {
    const std::string upper = NormaliseDevicePath(path);
    PathIds ids;
    if (const auto vendor = IdAfter(upper, "VID_")) {
        ids.vendor = *vendor;
    } else if (const auto bluetoothVendor = IdAfter(upper, "VID&", 4)) {
        ids.vendor = *bluetoothVendor;
    }
    if (const auto product = IdAfter(upper, "PID_")) {
        ids.product = *product;
    } else if (const auto bluetoothProduct = IdAfter(upper, "PID&")) {
        ids.product = *bluetoothProduct;
    }
    return ids;
}

std::optional<std::uint16_t> ParseHexId(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
    }
    if (text.empty() || text.size() > 4) {
        return std::nullopt;
    }
    std::uint16_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, 16);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return id;
}

std::string HexId(std::uint16_t id) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(id));
    return text;
}

std::string DescribeChoice(const DeviceChoice& choice) {
    std::string text;
    const auto add = [&text](const std::string& part) {
        text += text.empty() ? "" : " ";
        text += part;
    };
    if (choice.vendor) {
        add("vendor=\"" + HexId(*choice.vendor) + "\"");
    }
    if (choice.product) {
        add("product=\"" + HexId(*choice.product) + "\"");
    }
    if (choice.path) {
        add("path=\"" + *choice.path + "\"");
    }
    return text;
}

}  // namespace corvane::keyboard
