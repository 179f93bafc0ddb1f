#pragma once

#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace corvane::drivers {

// Which element of device.xml is a driver's own: a child of the root "device" that
// Corvane's own reader ignores, such as <lirc .../> or <evdev .../>.
struct ElementRule {
    const char* name;
    // Why the device cannot be served without the element ("no element \"evdev\" says
    // which input device to serve"); empty when the element may be left out.
    std::string_view whenMissing;
};

// A device.xml as a driver reads it.
class DeviceXml {
  public:
    // Loads the file and finds the root "device" and the driver's element. False, with
    // the reason, when the file cannot be read or parsed, when a required element is
    // missing (told with the rule's reason, also when the root is missing), or when
    // there is no root "device".
    bool Load(const std::filesystem::path& file, const ElementRule& rule, std::string& reason);

    pugi::xml_node Device() const { return device_; }
    // Empty when the element was left out.
    pugi::xml_node Element() const { return element_; }

    // Calls take(button) for each "button" of the device's "buttons", in file order.
    template <typename Take>
    void ForEachButton(Take&& take) const {
        for (const pugi::xml_node buttons : device_.children("buttons")) {
            for (const pugi::xml_node button : buttons.children("button")) {
                take(button);
            }
        }
    }

  private:
    pugi::xml_document document_;
    pugi::xml_node device_;
    pugi::xml_node element_;
};

// What a driver needs from its device.xml: read(xml, config, reason) takes it from the
// loaded file and returns false, with the reason, when the device cannot be served.
// Nothing when the file cannot be loaded (see DeviceXml::Load) or read refuses it; the
// error is then "<file>: <reason>", the one form all these messages have.
template <typename Config, typename Read>
std::optional<Config> ReadDeviceXml(const std::filesystem::path& file, const ElementRule& rule,
                                    Read&& read, std::string& error) {
    DeviceXml xml;
    Config config;
    std::string reason;
    if (!xml.Load(file, rule, reason) || !read(std::as_const(xml), config, reason)) {
        error = file.string() + ": " + reason;
        return std::nullopt;
    }
    return config;
}

}  // namespace corvane::drivers
