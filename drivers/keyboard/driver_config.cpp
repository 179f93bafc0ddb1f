#include "driver_config.h"

#include <charconv>
#include <pugixml.hpp>
#include <system_error>

#include "button_ids.h"
#include "device_xml.h"
#include "quoted.h"

namespace corvane::keyboard {

namespace {

using drivers::Quoted;

bool ReadChoice(const pugi::xml_node& element, DeviceChoice& choice, std::string& error) {
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        const std::string_view key = attribute.name();
        const std::string_view value = attribute.value();
        if (key == "path") {
            if (value.empty()) {
                error = "the element \"keyboard\" has an empty path";
                return false;
            }
            choice.path = NormaliseDevicePath(value);
        } else if (key == "vendor" || key == "product") {
            const auto id = ParseHexId(value);
            if (!id) {
                error = Quoted(value) + " is not a hexadecimal " + std::string(key) + " id";
                return false;
            }
            (key == "vendor" ? choice.vendor : choice.product) = id;
        }
    }
    if (choice.Empty()) {
        error = "the element \"keyboard\" names no device (vendor, product or path)";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::int32_t> ParseButtonId(std::string_view text) {
    int base = 10;
    if (text.starts_with("$")) {
        text.remove_prefix(1);
        base = 16;
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !(IsKeyButton(id) || IsConsumerButton(id))) {
        return std::nullopt;
    }
    return id;
}

std::optional<DriverConfig> ReadDriverConfig(const std::filesystem::path& deviceXml,
                                             std::string& error) {
    const auto read = [](const drivers::DeviceXml& xml, DriverConfig& config, std::string& reason) {
        if (!ReadChoice(xml.Element(), config.choice, reason)) {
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
        deviceXml, {"keyboard", "no element \"keyboard\" says which device to serve"}, read, error);
}

}  // namespace corvane::keyboard
