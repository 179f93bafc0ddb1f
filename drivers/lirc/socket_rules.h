#pragma once

#include <filesystem>
#include <string>

namespace corvane::lirc {

struct DriverConfig;

// What differs between the systems in where lircd is found (posix/ and windows/).

// Whether lircd can be reached at this Unix socket path on this system; the reason
// in error when not.
bool AcceptSocketPath(const std::filesystem::path& socket, std::string& error);

// Sets where lircd is when device.xml names neither a socket nor a host.
void SetDefaultLircd(DriverConfig& config);

}  // namespace corvane::lirc
