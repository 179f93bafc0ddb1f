#include "store/device_file.h"

#include <string>
#include <string_view>

#include "engine/integer.h"
#include "store/paths.h"
#include "store/store_error.h"
#include "store/xml_input.h"

namespace corvane {
namespace {

using xml::NameIs;

std::string_view TrimXmlSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

void ReadProperty(pugi::xml_node property, const std::string& folder, TCVDevice& device) {
    const char* name = property.name();
    const auto value = [&] { return std::string(TrimXmlSpace(xml::ElementText(property))); };
    if (NameIs(name, "name")) {
        device.Name = value();
    } else if (NameIs(name, "manufacturer")) {
        device.Manufacturer = value();
    } else if (NameIs(name, "image")) {
        device.Image = JoinDeviceRelative(folder, value());
    } else if (NameIs(name, "clientname")) {
        device.ClientName = JoinDeviceRelative(folder, value());
    } else if (NameIs(name, "filtercapable")) {
        device.FilterCapable = UpperAscii(value()) == "TRUE";
    } else if (NameIs(name, "devicetype")) {
        const std::string type = UpperAscii(value());
        if (type == "PRESSANDUNPRESS") {
            device.DeviceType = TCVDeviceType::PressAndUnpress;
        } else if (type == "PRESSONLY") {
            device.DeviceType = TCVDeviceType::PressOnly;
        } else if (type == "PRESSANDREPEAT") {
            device.DeviceType = TCVDeviceType::PressAndRepeat;
        } else if (type == "PRESSREPEATUNPRESS") {
            device.DeviceType = TCVDeviceType::PressRepeatUnpress;
        }
    }
}

const char* RequiredAttribute(const std::filesystem::path& file, const xml::XmlFile& document,
                              pugi::xml_node element, const char* name) {
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) {
        throw StoreError(file, xml::LineOf(file, document, element) + "element \"" +
                                   element.name() + "\" has no attribute \"" + name + "\"");
    }
    return attribute.value();
}

}  // namespace

TCVDevice ReadDeviceDescription(const std::filesystem::path& file) {
    xml::XmlFile document;
    std::string failure;
    if (!xml::LoadXmlFile(file, xml::kDeviceParseOptions, document, failure)) {
        throw StoreError(file, failure);
    }
    if (!NameIs(document.root.name(), "device")) {
        throw StoreError(file, "the root element is \"" + std::string(document.root.name()) +
                                   "\", not \"device\"");
    }

    const std::string folder = FolderPrefix(file);
    TCVDevice device;
    for (pugi::xml_node child = document.root.first_child(); child; child = child.next_sibling()) {
        if (NameIs(child.name(), "information")) {
            for (pugi::xml_node property = child.first_child(); property;
                 property = property.next_sibling()) {
                if (property.type() == pugi::node_element) {
                    ReadProperty(property, folder, device);
                }
            }
        } else if (NameIs(child.name(), "buttons")) {
            for (pugi::xml_node element = child.first_child(); element;
                 element = element.next_sibling()) {
                if (!NameIs(element.name(), "button")) {
                    continue;
                }
                TCVFilterDeviceButton& button = AppendTemplateButton(device);
                button.Caption = RequiredAttribute(file, document, element, "caption");
                button.ID = ParseInteger(RequiredAttribute(file, document, element, "id"), 0);
                button.Image =
                    JoinDeviceRelative(folder, RequiredAttribute(file, document, element, "image"));
            }
        }
    }
    return device;
}

}  // namespace corvane
