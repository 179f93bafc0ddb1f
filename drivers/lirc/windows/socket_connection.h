#pragma once

#include <winsock2.h>

#include "lircd_link.h"

namespace corvane::lirc {

// A connection to a LIRC server over a Winsock socket, which it closes. The socket's
// read and close notices go to an event of its own (WSAEventSelect, which also makes
// the socket non-blocking); its waits end as well when the stop event is set.
class SocketConnection : public LircdConnection {
  public:
    // Takes the socket, already associated with `socketEvent` for FD_READ | FD_CLOSE;
    // closes both.
    SocketConnection(SOCKET socket, WSAEVENT socketEvent, HANDLE stop)
        : socket_(socket), socketEvent_(socketEvent), stop_(stop) {}
    ~SocketConnection() override;
    SocketConnection(const SocketConnection&) = delete;
    SocketConnection& operator=(const SocketConnection&) = delete;

    Readiness Wait(std::optional<Clock::time_point> deadline, std::string& reason) override;
    Piece Read(char* buffer, std::size_t size) override;

  private:
    SOCKET socket_;
    WSAEVENT socketEvent_;
    HANDLE stop_;
};

// Milliseconds from now until the deadline, rounded up, for the wait functions;
// WSA_INFINITE for none.
DWORD WaitMilliseconds(const std::optional<LircdConnection::Clock::time_point>& deadline);

}  // namespace corvane::lirc
