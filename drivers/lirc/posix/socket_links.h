#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "lircd_address.h"
#include "lircd_link.h"

namespace corvane::lirc {

// lircd at a Unix socket: connects at once or not at all.
std::unique_ptr<LircdLink> MakeUnixSocketLink(const std::filesystem::path& socket,
                                              std::string& error);

// A LIRC server over TCP: resolves the host each attempt (getaddrinfo), tries its
// addresses in turn with a non-blocking connect that Stop cuts short, and keeps the
// connection alive with TCP keepalive, so that a server that vanishes without closing
// the connection (a machine switched off) is noticed within about a minute.
std::unique_ptr<LircdLink> MakeTcpLink(const TcpAddress& address, std::string& error);

}  // namespace corvane::lirc
