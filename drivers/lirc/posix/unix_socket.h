#pragma once

#include <filesystem>

namespace corvane::lirc {

// Connects to lircd's Unix socket. The descriptor (non-blocking, closed on exec), or
// -1 with the reason in error (an errno value): no such socket, nobody listening,
// permission denied, or lircd's queue of new clients is full.
int ConnectToLircd(const std::filesystem::path& socket, int& error);

}  // namespace corvane::lirc
