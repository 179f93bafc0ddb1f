#pragma once

#include "lircd_link.h"

namespace corvane::lirc {

// A connection to lircd over a non-blocking socket descriptor, Unix or TCP, which it
// closes; its waits end when the wake descriptor becomes readable.
class FdConnection : public LircdConnection {
  public:
    FdConnection(int socket, int wake) : socket_(socket), wake_(wake) {}
    ~FdConnection() override;
    FdConnection(const FdConnection&) = delete;
    FdConnection& operator=(const FdConnection&) = delete;

    Readiness Wait(std::optional<Clock::time_point> deadline, std::string& reason) override;
    Piece Read(char* buffer, std::size_t size) override;

  private:
    int socket_;
    int wake_;
};

}  // namespace corvane::lirc
