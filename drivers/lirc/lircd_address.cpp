#include "lircd_address.h"

namespace corvane::lirc {

std::string DescribeTcpAddress(const TcpAddress& address) {
    const bool ipv6 = address.host.find(':') != std::string::npos;
    return (ipv6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

}  // namespace corvane::lirc
