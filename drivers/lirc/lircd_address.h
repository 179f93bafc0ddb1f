#pragma once

#include <cstdint>
#include <string>

namespace corvane::lirc {

// The port LIRC servers listen on over TCP, lircd's --listen as well as Windows'
// infrared servers.
inline constexpr std::uint16_t kDefaultTcpPort = 8765;

// A LIRC server reached over TCP: a host name or an IPv4 or IPv6 address, and a port.
struct TcpAddress {
    std::string host;
    std::uint16_t port = kDefaultTcpPort;

    bool operator==(const TcpAddress&) const = default;
};

// The address as messages show it: "192.168.1.5:8765", "[::1]:8765".
std::string DescribeTcpAddress(const TcpAddress& address);

}  // namespace corvane::lirc
