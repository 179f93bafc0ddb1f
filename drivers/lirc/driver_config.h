#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lircd_address.h"

namespace corvane::lirc {

// Where lircd listens on Linux unless the device says otherwise.
inline constexpr const char* kDefaultSocket = "/var/run/lirc/lircd";
inline constexpr std::chrono::milliseconds kDefaultReleaseTimeout{200};

// What the driver reads from its device's device.xml. The element "lirc", a child of
// "device" that Corvane's own reader ignores, says whom to listen to, and the
// attribute "lirc" of a "button" names the LIRC button that is that button:
//
//   <lirc remote="devinput-64" socket="/var/run/lirc/lircd" releasetimeout="200"/>
//   <lirc remote="devinput-64" host="192.168.1.5" port="8765"/>
//   <buttons>
//     <button caption="Volume Up" id="1" image="rectangle|0|0|10|10" lirc="KEY_VOLUMEUP"/>
//   </buttons>
//
// All attributes of "lirc", and the element itself, may be left out: without
// "remote" every remote counts; "socket" names lircd's Unix socket (a relative path
// is taken from the device folder), "host" and "port" (1 to 65535, kDefaultTcpPort
// when left out) a LIRC server over TCP instead, and one of the two forms at most may
// be given; without either, lircd is at kDefaultSocket on Linux, and the LIRC server
// at localhost, kDefaultTcpPort, on Windows, which has no Unix sockets for it.
// "releasetimeout" (milliseconds, 1 to 60000) defaults to kDefaultReleaseTimeout.
struct DriverConfig {
    std::optional<std::string> remote;  // nothing: any remote
    std::filesystem::path socket;       // empty when tcp holds the address
    std::optional<TcpAddress> tcp;
    std::chrono::milliseconds releaseTimeout = kDefaultReleaseTimeout;
    std::map<std::string, int, std::less<>> buttons;  // LIRC button name -> Corvane id
    // Buttons that were left out, and why; the rest of the device still works.
    std::vector<std::string> warnings;
};

// Nothing, with the reason in error, when the file cannot be read, "lirc" holds a
// value that cannot be used, or no button names a LIRC button.
std::optional<DriverConfig> ReadDriverConfig(const std::filesystem::path& deviceXml,
                                             std::string& error);

}  // namespace corvane::lirc
