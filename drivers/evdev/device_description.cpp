#include "device_description.h"

#include <libevdev/libevdev.h>

#include <pugixml.hpp>
#include <sstream>
#include <utility>
#include <vector>

#include "button_codes.h"

namespace corvane::evdev {

namespace {

constexpr const char* kEmptyRectangle = "rectangle|0|0|0|0";

void AddText(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text().set(text.c_str());
}

void AddButton(pugi::xml_node buttons, const std::string& caption, int id) {
    pugi::xml_node button = buttons.append_child("button");
    button.append_attribute("caption").set_value(caption.c_str());
    button.append_attribute("id").set_value(id);
    button.append_attribute("image").set_value(kEmptyRectangle);
}

void AddMatch(pugi::xml_node device, const DeviceMatch& match) {
    pugi::xml_node evdev = device.append_child("evdev");
    if (match.name) {
        evdev.append_attribute("name").set_value(match.name->c_str());
    }
    if (match.vendor) {
        evdev.append_attribute("vendor").set_value(HexId(*match.vendor).c_str());
    }
    if (match.product) {
        evdev.append_attribute("product").set_value(HexId(*match.product).c_str());
    }
    if (match.phys) {
        evdev.append_attribute("phys").set_value(match.phys->c_str());
    }
    if (match.link) {
        evdev.append_attribute("link").set_value(match.link->c_str());
    }
}

}  // namespace

std::string DeviceDescriptionFor(const InputDevice& device, const DeviceMatch& match) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = document.append_child("device");

    pugi::xml_node information = root.append_child("information");
    AddText(information, "name", device.Identity().name);
    AddText(information, "manufacturer", "");
    AddText(information, "clientname", "evdev.so");
    AddText(information, "filtercapable", "true");
    AddText(information, "devicetype", "PRESSREPEATUNPRESS");
    AddMatch(root, match);

    pugi::xml_node buttons = root.append_child("buttons");
    for (const int code : device.KeyCodes()) {
        const char* name = libevdev_event_code_get_name(EV_KEY, static_cast<unsigned>(code));
        AddButton(buttons, name != nullptr ? name : "KEY_" + std::to_string(code), code);
    }
    const std::vector<std::pair<int, const char*>> wheels = {{kWheelUp, "Wheel up"},
                                                             {kWheelDown, "Wheel down"}};
    const std::vector<std::pair<int, const char*>> sideWheels = {{kWheelRight, "Wheel right"},
                                                                 {kWheelLeft, "Wheel left"}};
    if (device.HasRelative(REL_WHEEL)) {
        for (const auto& [id, caption] : wheels) {
            AddButton(buttons, caption, id);
        }
    }
    if (device.HasRelative(REL_HWHEEL)) {
        for (const auto& [id, caption] : sideWheels) {
            AddButton(buttons, caption, id);
        }
    }
    std::ostringstream text;
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

}  // namespace corvane::evdev
