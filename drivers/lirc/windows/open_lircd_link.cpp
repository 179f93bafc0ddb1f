#include "driver_config.h"
#include "lircd_link.h"
#include "windows/tcp_link.h"

namespace corvane::lirc {

// Only TCP: the configuration refuses a Unix socket on Windows.
std::unique_ptr<LircdLink> OpenLircdLink(const DriverConfig& config, std::string& error) {
    if (!config.tcp) {
        error = "no LIRC server is named (\"host\" of \"lirc\")";
        return nullptr;
    }
    return MakeTcpLink(*config.tcp, error);
}

}  // namespace corvane::lirc
