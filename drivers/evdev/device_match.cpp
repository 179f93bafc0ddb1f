#include "device_match.h"

#include <charconv>
#include <cstdio>
#include <system_error>

#include "quoted.h"

namespace corvane::evdev {

using drivers::Quoted;

std::string HexId(std::uint16_t id) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(id));
    return text;
}

bool Matches(const DeviceMatch& match, const DeviceIdentity& device) {
    if (match.name && *match.name != device.name) {
        return false;
    }
    if (match.vendor && *match.vendor != device.vendor) {
        return false;
    }
    if (match.product && *match.product != device.product) {
        return false;
    }
    if (match.phys && *match.phys != device.phys) {
        return false;
    }
    if (match.link) {
        std::error_code error;
        const auto target = std::filesystem::canonical(*match.link, error);
        if (error || target != std::filesystem::weakly_canonical(device.node, error)) {
            return false;
        }
    }
    return true;
}

std::optional<std::uint16_t> ParseDeviceId(std::string_view text) {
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

std::optional<DeviceMatch> ParseDeviceMatch(std::string_view text, std::string& error) {
    DeviceMatch match;
    if (text.starts_with("/")) {
        match.link = std::filesystem::path(text);
        return match;
    }
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos) {
            error = Quoted(part) + " is not of the form key=value";
            return std::nullopt;
        }
        const std::string_view key = part.substr(0, equals);
        const std::string_view value = part.substr(equals + 1);
        if (key == "name") {
            match.name = std::string(value);
        } else if (key == "phys") {
            match.phys = std::string(value);
        } else if (key == "link") {
            match.link = std::filesystem::path(value);
        } else if (key == "vendor" || key == "product") {
            const auto id = ParseDeviceId(value);
            if (!id) {
                error = Quoted(value) + " is not a hexadecimal " + std::string(key) + " id";
                return std::nullopt;
            }
            (key == "vendor" ? match.vendor : match.product) = id;
        } else {
            error =
                "unknown key " + Quoted(key) + " (name, vendor, product, phys and link are known)";
            return std::nullopt;
        }
    }
    if (match.Empty()) {
        error = "the match is empty";
        return std::nullopt;
    }
    return match;
}

std::string DescribeMatch(const DeviceMatch& match) {
    std::string text;
    const auto add = [&text](const std::string& part) {
        text += text.empty() ? "" : ",";
        text += part;
    };
    if (match.name) {
        add("name=" + *match.name);
    }
    if (match.vendor) {
        add("vendor=" + HexId(*match.vendor));
    }
    if (match.product) {
        add("product=" + HexId(*match.product));
    }
    if (match.phys) {
        add("phys=" + *match.phys);
    }
    if (match.link) {
        add("link=" + match.link->string());
    }
    return text;
}

}  // namespace corvane::evdev
