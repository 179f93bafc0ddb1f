#include "driver_config.h"

#include <charconv>
#include <cstdint>
#include <pugixml.hpp>
#include <string_view>

#include "device_xml.h"
#include "engine/integer.h"
#include "quoted.h"
#include "socket_rules.h"

namespace corvane::lirc {
namespace {

constexpr std::int32_t kMaxReleaseTimeoutMs = 60000;
constexpr std::int32_t kMaxButtonId = 0xffff;  // ids travel as 16-bit numbers

using drivers::Quoted;

// A port in decimal digits only, 1 to 65535.
std::optional<std::uint16_t> ParsePort(std::string_view text) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc() || stop != end || value < 1 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

bool ReadRemote(const pugi::xml_node& lirc, DriverConfig& config, std::string& error) {
    if (const pugi::xml_attribute remote = lirc.attribute("remote")) {
        if (std::string_view(remote.value()).empty()) {
            error = "the attribute \"remote\" of \"lirc\" is empty";
            return false;
        }
        config.remote = remote.value();
    }
    return true;
}

// Where lircd is: a Unix socket, a TCP address, or the system's default.
bool ReadLircd(const pugi::xml_node& lirc, const std::filesystem::path& folder,
               DriverConfig& config, std::string& error) {
    const pugi::xml_attribute socket = lirc.attribute("socket");
    const pugi::xml_attribute host = lirc.attribute("host");
    const pugi::xml_attribute port = lirc.attribute("port");
    if (socket && (host || port)) {
        error =
            "\"lirc\" names both a Unix socket (\"socket\") and a TCP address (\"host\", "
            "\"port\"): give one of the two";
        return false;
    }
    if (socket) {
        if (std::string_view(socket.value()).empty()) {
            error = "the attribute \"socket\" of \"lirc\" is empty";
            return false;
        }
        config.socket = folder / socket.value();  // an absolute path stays as it is
        return AcceptSocketPath(config.socket, error);
    }
    if (!host && !port) {
        SetDefaultLircd(config);
        return true;
    }
    if (!host) {
        error = "\"lirc\" gives a port but no host: add the attribute \"host\"";
        return false;
    }
    const std::string_view hostText = host.value();
    if (hostText.empty() || hostText.find_first_of(" \t\r\n") != std::string_view::npos) {
        error = std::string("the host ") + Quoted(host.value()) +
                " is no host name or address (empty or with blanks)";
        return false;
    }
    config.tcp = TcpAddress{std::string(hostText), kDefaultTcpPort};
    if (port) {
        const std::optional<std::uint16_t> number = ParsePort(port.value());
        if (!number) {
            error = std::string("the port ") + Quoted(port.value()) +
                    " is not a number from 1 to 65535";
            return false;
        }
        config.tcp->port = *number;
    }
    return true;
}

bool ReadReleaseTimeout(const pugi::xml_node& lirc, DriverConfig& config, std::string& error) {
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
        const pugi::xml_node lirc = xml.Element();
        if (!ReadRemote(lirc, config, reason) ||
            !ReadLircd(lirc, deviceXml.parent_path(), config, reason) ||
            !ReadReleaseTimeout(lirc, config, reason)) {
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
