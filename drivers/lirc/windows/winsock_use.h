#pragma once

#include <memory>
#include <string>

namespace corvane::lirc {

// Winsock in use for as long as the object lives: WSAStartup when it is made,
// WSACleanup when it goes, so that a stopped session leaves nothing behind.
class WinsockUse {
  public:
    // The use, or nothing with the reason.
    static std::unique_ptr<WinsockUse> Begin(std::string& error);
    ~WinsockUse();
    WinsockUse(const WinsockUse&) = delete;
    WinsockUse& operator=(const WinsockUse&) = delete;

  private:
    WinsockUse() = default;
};

}  // namespace corvane::lirc
