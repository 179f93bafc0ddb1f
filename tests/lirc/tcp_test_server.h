#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace corvane::testing {

// A TCP server on a loopback address that stands in for a LIRC server: it takes one
// client at a time and writes what a test gives it (posix/ and windows/).
class TcpTestServer {
  public:
    // Listens on `address` ("127.0.0.1", "::1") at `port` (0: any free port); nothing,
    // with the reason, when it cannot (no IPv6 on the machine, for one).
    static std::unique_ptr<TcpTestServer> Listen(const std::string& address, std::uint16_t port,
                                                 std::string& error);
    virtual ~TcpTestServer() = default;

    virtual std::uint16_t Port() const = 0;
    // Whether a client connected within the bound; it replaces the one before.
    virtual bool Accept() = 0;
    // Writes the bytes to the client.
    virtual bool Send(const std::string& bytes) = 0;
    // Closes the connection to the client.
    virtual void Hangup() = 0;
    // Connects clients of its own until no more fit into the queue of connections not
    // yet accepted, so that a further client's connect stays pending; how many.
    virtual int FillQueue() = 0;
};

// How many threads the test process has now.
int ThreadCount();

}  // namespace corvane::testing
