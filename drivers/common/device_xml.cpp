#include "device_xml.h"

namespace corvane::drivers {

bool DeviceXml::Load(const std::filesystem::path& file, const ElementRule& rule,
                     std::string& reason) {
    const pugi::xml_parse_result parsed = document_.load_file(file.c_str());
    if (!parsed) {
        reason = parsed.description();
        return false;
    }
    device_ = document_.child("device");
    element_ = device_.child(rule.name);
    if (!element_ && !rule.whenMissing.empty()) {
        reason = rule.whenMissing;
        return false;
    }
    if (!device_) {
        reason = "no root element \"device\"";
        return false;
    }
    return true;
}

}  // namespace corvane::drivers
