#include "driver_config.h"
#include "lircd_link.h"
#include "posix/socket_links.h"

namespace corvane::lirc {

std::unique_ptr<LircdLink> OpenLircdLink(const DriverConfig& config, std::string& error) {
    if (config.tcp) {
        return MakeTcpLink(*config.tcp, error);
    }
    return MakeUnixSocketLink(config.socket, error);
}

}  // namespace corvane::lirc
