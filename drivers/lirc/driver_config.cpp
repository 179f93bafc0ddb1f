#include "driver_config.h"

#include <sys/un.h>

#include <cstdint>
#include <pugixml.hpp>
#include <string_view>

#include "device_xml.h"
#include "engine/integer.h"
#include "quoted.h"

namespace corvane::lirc {
namespace {

constexpr std::int32_t kMaxReleaseTimeoutMs = 60000;
constexpr std::int32_t kMaxButtonId = 0xffff;  // ids travel as 16-bit numbers

using drivers::Quoted;

// The longest path a Unix socket address holds, without its terminating NUL.
constexpr std::size_t MaxSocketPathLength() {
    return sizeof(sockaddr_un{}.sun_path) - 1;
}

bool ReadListening(const pugi::xml_node& lirc, const std::filesystem::path& folder,
                   DriverConfig& config, std::string& error) {
    if (const pugi::xml_attribute remote = lirc.attribute("remote")) {
        if (std::string_view(remote.value()).empty()) {
            error = "the attribute \"remote\" of \"lirc\" is empty";
            return false;
        }
        config.remote = remote.value();
    }
    config.socket = kDefaultSocket;
    if (const pugi::xml_attribute socket = lirc.attribute("socket")) {
        if (std::string_view(socket.value()).empty()) {
            error = "the attribute \"socket\" of \"lirc\" is empty";
            return false;
        }
        config.socket = folder / socket.value();  // an absolute path stays as it is
    }
    if (config.socket.native().size() > MaxSocketPathLength()) {
        error = std::string("the socket path ") + config.socket.string() + " is longer than " +
                std::to_string(MaxSocketPathLength()) + " bytes, the most a socket address holds";
        return false;
    }
    if (const pugi::xml_attribute timeout = lirc.attribute("releasetimeout")) {
        const std::int32_t ms = ParseInteger(timeout.value(), -1);
        if (ms < 1 || ms > kMaxReleaseTimeoutMs) {
            error = std::string("the release timeout ") + Quoted(timeout.value()) +
                    " is not a number of milliseconds from 1 to " +
                    std::to_string(kMaxReleaseTimeoutMs);
            return false;
        }
        config.releaseTimeout = std::chrono::milliseconds(ms);
    }
    return true;
}

// Adds the LIRC button that a "button" element names, if it names one that can be
// used; tells why not otherwise.
void ReadButton(const pugi::xml_node& button, DriverConfig& config) {
    const pugi::xml_attribute lircName = button.attribute("lirc");
    if (!lircName) {
        return;
    }
    const std::string name = lircName.value();
    const std::string idText = button.attribute("id").value();
    const std::string which = std::string("the button with the id ") + Quoted(idText);
    if (name.empty() || name.find_first_of(" \t\r\n") != std::string::npos) {
        config.warnings.push_back(which + " is left out: " + Quoted(name) +
                                  " is no LIRC button name (empty or with blanks)");
        return;
    }
    // The id as Corvane itself reads it, so the driver reports the button Corvane knows.
    const std::int32_t id = ParseInteger(idText, 0);
    if (id < 0 || id > kMaxButtonId) {
        config.warnings.push_back(which + " is left out: ids run from 0 to 65535");
        return;
    }
    const auto [entry, added] = config.buttons.emplace(name, id);
    if (!added) {
        config.warnings.push_back(which + " is left out: the LIRC button " + Quoted(name) +
                                  " is already the button with the id " +
                                  std::to_string(entry->second));
    }
}

}  // namespace

std::optional<DriverConfig> ReadDriverConfig(const std::filesystem::path& deviceXml,
                                             std::string& error) {
    const auto read = [&deviceXml](const drivers::DeviceXml& xml, DriverConfig& config,
                                   std::string& reason) {
        if (!ReadListening(xml.Element(), deviceXml.parent_path(), config, reason)) {
            return false;
        }
        xml.ForEachButton([&config](const pugi::xml_node& button) { ReadButton(button, config); });
        if (config.buttons.empty()) {
            reason = "no button names its LIRC button (an attribute such as lirc=\"KEY_OK\")";
            return false;
        }
        return true;
    };
    return drivers::ReadDeviceXml<DriverConfig>(deviceXml, {"lirc", {}}, read, error);
}

}  // namespace corvane::lirc
