#include "socket_rules.h"

#include <sys/un.h>

#include "driver_config.h"

namespace corvane::lirc {
namespace {

// The longest path a Unix socket address holds, without its terminating NUL.
constexpr std::size_t MaxSocketPathLength() {
    return sizeof(sockaddr_un{}.sun_path) - 1;
}

}  // namespace

bool AcceptSocketPath(const std::filesystem::path& socket, std::string& error) {
    if (socket.native().size() > MaxSocketPathLength()) {
        error = std::string("the socket path ") + socket.string() + " is longer than " +
                std::to_string(MaxSocketPathLength()) + " bytes, the most a socket address holds";
        return false;
    }
    return true;
}

void SetDefaultLircd(DriverConfig& config) {
    config.socket = kDefaultSocket;
}

}  // namespace corvane::lirc
