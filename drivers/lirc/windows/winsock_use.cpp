#include "windows/winsock_use.h"

#include <winsock2.h>

#include "platform/windows/system_message.h"

namespace corvane::lirc {

std::unique_ptr<WinsockUse> WinsockUse::Begin(std::string& error) {
    WSADATA data{};
    const int failed = ::WSAStartup(MAKEWORD(2, 2), &data);
    if (failed != 0) {
        error = "cannot use Winsock: " + SystemErrorText(static_cast<unsigned long>(failed));
        return nullptr;
    }
    return std::unique_ptr<WinsockUse>(new WinsockUse());
}

WinsockUse::~WinsockUse() {
    ::WSACleanup();
}

}  // namespace corvane::lirc
