#include "driver_config.h"

#include <charconv>
#include <pugixml.hpp>
#include <string_view>
#include <system_error>

#include "device_xml.h"
#include "quoted.h"

namespace corvane::evdev {

namespace {

using drivers::Quoted;

// A button id as device.xml writes it: decimal, or hexadecimal after "$" or "0x".
std::optional<int> ParseButtonId(std::string_view text) {
    int base = 10;
    if (text.starts_with("$")) {
        text.remove_prefix(1);
        base = 16;
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || id < 0 ||
        id > 0xffff) {
        return std::nullopt;
    }
    return id;
}

bool ReadMatch(const pugi::xml_node& element, DeviceMatch& match, std::string& error) {
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        const std::string_view key = attribute.name();
        const std::string value = attribute.value();
        if (key == "name") {
            match.name = value;
        } else if (key == "phys") {
            match.phys = value;
        } else if (key == "link") {
            match.link = std::filesystem::path(value);
        } else if (key == "vendor" || key == "product") {
            const auto id = ParseDeviceId(value);
            if (!id) {
                error = Quoted(value) + " is not a hexadecimal " + std::string(key) + " id";
                return false;
            }
            (key == "vendor" ? match.vendor : match.product) = id;
        }
    }
    if (match.Empty()) {
        error = "the element \"evdev\" names no device (name, vendor, product, phys or link)";
        return false;
    }
    return true;
}

}  // namespace

std::optional<DriverConfig> ReadDriverConfig(const std::filesystem::path& deviceXml,
                                             std::string& error) {
    const auto read = [](const drivers::DeviceXml& xml, DriverConfig& config, std::string& reason) {
        if (!ReadMatch(xml.Element(), config.match, reason)) {
            return false;
        }
        xml.ForEachButton([&config](const pugi::xml_node& button) {
            if (const auto id = ParseButtonId(button.attribute("id").value())) {
                config.buttons.insert(*id);
            }
        });
        return true;
    };
    return drivers::ReadDeviceXml<DriverConfig>(
        deviceXml, {"evdev", "no element \"evdev\" says which input device to serve"}, read, error);
}

}  // namespace corvane::evdev
