#include "device_setup.h"

#include <array>
#include <cstdint>
#include <pugixml.hpp>
#include <sstream>

#include "button_ids.h"

namespace corvane::keyboard {

namespace {

constexpr const char* kEmptyRectangle = "rectangle|0|0|0|0";

struct NamedKey {
    std::uint32_t virtualKey;
    std::uint16_t consumerUsage;  // 0: no consumer usage does the same
    const char* caption;
};

// The keys a remote control or an extra-key keyboard sends, with the consumer usage
// that is the same function (see VirtualKeyOfConsumerUsage).
constexpr std::array<NamedKey, 30> kNamedKeys{{
    {0xA6, 0x224, "Browser Back"},
    {0xA7, 0x225, "Browser Forward"},
    {0xA8, 0x227, "Browser Refresh"},
    {0xA9, 0x226, "Browser Stop"},
    {0xAA, 0x221, "Browser Search"},
    {0xAB, 0x22A, "Browser Favorites"},
    {0xAC, 0x223, "Browser Home"},
    {0xAD, 0x0E2, "Volume Mute"},
    {0xAE, 0x0EA, "Volume Down"},
    {0xAF, 0x0E9, "Volume Up"},
    {0xB0, 0x0B5, "Next Track"},
    {0xB1, 0x0B6, "Previous Track"},
    {0xB2, 0x0B7, "Stop"},
    {0xB3, 0x0CD, "Play/Pause"},
    {0xB4, 0x18A, "Mail"},
    {0xB5, 0x183, "Media Select"},
    {0xB6, 0x194, "Launch App 1"},
    {0xB7, 0x192, "Launch App 2"},
    {0x7C, 0, "F13"},
    {0x7D, 0, "F14"},
    {0x7E, 0, "F15"},
    {0x7F, 0, "F16"},
    {0x80, 0, "F17"},
    {0x81, 0, "F18"},
    {0x82, 0, "F19"},
    {0x83, 0, "F20"},
    {0x84, 0, "F21"},
    {0x85, 0, "F22"},
    {0x86, 0, "F23"},
    {0x87, 0, "F24"},
}};

void AddText(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text().set(text.c_str());
}

void AddButton(pugi::xml_node buttons, const char* caption, std::int32_t id) {
    pugi::xml_node button = buttons.append_child("button");
    button.append_attribute("caption").set_value(caption);
    button.append_attribute("id").set_value(id);
    button.append_attribute("image").set_value(kEmptyRectangle);
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<DeviceChoice> ParseDeviceChoiceText(std::string_view text, std::string& error) {
    DeviceChoice choice;
    while (!text.empty()) {
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) {
            error = "\"" + std::string(text) + "\" is not name=value";
            return std::nullopt;
        }
        const std::string_view name = Trimmed(text.substr(0, equals));
        std::string_view value = text.substr(equals + 1);
        text = {};
        if (name != "path") {
            if (const std::size_t comma = value.find(','); comma != std::string_view::npos) {
                text = value.substr(comma + 1);
                value = value.substr(0, comma);
            }
        }
        value = Trimmed(value);
        if (name == "vendor" || name == "product") {
            const std::optional<std::uint16_t> id = ParseHexId(value);
            if (!id) {
                error = std::string(name) + " \"" + std::string(value) +
                        "\" is not a hexadecimal id of four digits at most";
                return std::nullopt;
            }
            (name == "vendor" ? choice.vendor : choice.product) = id;
        } else if (name == "path") {
            if (value.empty()) {
                error = "the path is empty";
                return std::nullopt;
            }
            choice.path = NormaliseDevicePath(value);
        } else {
            error = "\"" + std::string(name) + "\" is none of vendor, product and path";
            return std::nullopt;
        }
    }
    if (choice.Empty()) {
        error = "give vendor=, product= or path=";
        return std::nullopt;
    }
    return choice;
}

std::string DeviceDescriptionFor(const std::string& name, bool consumer,
                                 const DeviceChoice& choice) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = document.append_child("device");

    pugi::xml_node information = root.append_child("information");
    AddText(information, "name", name);
    AddText(information, "manufacturer", "");
    AddText(information, "clientname", "keyboard.dll");
    AddText(information, "filtercapable", "true");
    AddText(information, "devicetype", "PRESSREPEATUNPRESS");

    pugi::xml_node keyboard = root.append_child("keyboard");
    if (choice.vendor) {
        keyboard.append_attribute("vendor").set_value(HexId(*choice.vendor).c_str());
    }
    if (choice.product) {
        keyboard.append_attribute("product").set_value(HexId(*choice.product).c_str());
    }
    if (choice.path) {
        keyboard.append_attribute("path").set_value(choice.path->c_str());
    }

    pugi::xml_node buttons = root.append_child("buttons");
    for (const NamedKey& key : kNamedKeys) {
        if (!consumer) {
            AddButton(buttons, key.caption, KeyButton(key.virtualKey));
        } else if (key.consumerUsage != 0) {
            AddButton(buttons, key.caption, ConsumerButton(key.consumerUsage));
        }
    }
    std::ostringstream text;
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

}  // namespace corvane::keyboard
