#pragma once

#include <chrono>
#include <string>

namespace corvane::lirc {

// How long one attempt to reach a LIRC server over TCP may take before it counts as
// failed (a host that drops the packets answers never), and how a quiet connection
// is probed for a server that went away without closing it.
inline constexpr std::chrono::seconds kConnectTimeout{5};
inline constexpr std::chrono::seconds kKeepAliveIdle{30};
inline constexpr std::chrono::seconds kKeepAliveInterval{10};
inline constexpr int kKeepAliveProbes = 3;

inline std::string Seconds(std::chrono::seconds duration) {
    return std::to_string(duration.count()) + " s";
}

}  // namespace corvane::lirc
