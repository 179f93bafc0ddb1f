#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace corvane::lirc {

struct DriverConfig;

// One open connection to lircd, of whatever kind (posix/ and windows/).
class LircdConnection {
  public:
    using Clock = std::chrono::steady_clock;

    enum class Readiness {
        Stopping,  // Stop asked for the end
        Readable,  // bytes, or the end of the connection, wait to be read
        TimedOut,  // the deadline passed (or the wait was interrupted): look again
        Failed,    // the connection cannot be waited for; the reason was given
    };
    struct Piece {
        enum class Kind { Bytes, Nothing, Closed, Failed } kind;
        std::size_t count = 0;  // for Bytes
        std::string reason;     // for Failed
    };

    virtual ~LircdConnection() = default;

    // Waits until the connection has something to read, Stop asks for the end, or the
    // deadline (if any) passes.
    virtual Readiness Wait(std::optional<Clock::time_point> deadline, std::string& reason) = 0;
    // Reads what is there without waiting: some bytes, nothing for now, the end of the
    // connection (the other side closed it), or a failure.
    virtual Piece Read(char* buffer, std::size_t size) = 0;
};

// Where lircd is, and how to reach it; owns the signal with which Stop ends every
// wait of the reader thread at once.
class LircdLink {
  public:
    struct Attempt {
        std::unique_ptr<LircdConnection> connection;  // nothing: failed or stopping
        bool stopping = false;
        std::string reason;  // why it failed
    };

    virtual ~LircdLink() = default;

    // lircd as messages name it: "lircd at /var/run/lirc/lircd".
    virtual std::string Where() const = 0;
    // Tries to connect once; a connection that takes time is given up when Stop asks.
    virtual Attempt Connect() = 0;
    // Waits for the delay; true when Stop asked for the end meanwhile.
    virtual bool WaitForStop(std::chrono::milliseconds delay) = 0;
    // Asks every wait of Connect, WaitForStop and the connections to end; any thread.
    virtual void RequestStop() = 0;
};

// The link to the lircd that the configuration names, or nothing with the reason.
std::unique_ptr<LircdLink> OpenLircdLink(const DriverConfig& config, std::string& error);

}  // namespace corvane::lirc
