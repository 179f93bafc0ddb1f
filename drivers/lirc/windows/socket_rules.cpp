#include "socket_rules.h"

#include "driver_config.h"

namespace corvane::lirc {

bool AcceptSocketPath(const std::filesystem::path&, std::string& error) {
    error =
        "the attribute \"socket\" of \"lirc\" names a Unix socket, which the driver does not "
        "use on Windows: name the LIRC server with \"host\" (and \"port\") instead";
    return false;
}

// Windows' infrared servers listen on the local machine's LIRC port.
void SetDefaultLircd(DriverConfig& config) {
    config.tcp = TcpAddress{"localhost", kDefaultTcpPort};
}

}  // namespace corvane::lirc
