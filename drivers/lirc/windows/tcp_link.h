#pragma once

#include <memory>
#include <string>

#include "lircd_address.h"
#include "lircd_link.h"

namespace corvane::lirc {

// A LIRC server over TCP with Winsock: resolves the host each attempt (GetAddrInfoW),
// tries its addresses in turn with a non-blocking connect that Stop cuts short, and
// keeps the connection alive with TCP keepalive, so that a server that vanishes
// without closing the connection (a machine switched off) is noticed. Winsock is in
// use from the link's making to its end.
std::unique_ptr<LircdLink> MakeTcpLink(const TcpAddress& address, std::string& error);

}  // namespace corvane::lirc
