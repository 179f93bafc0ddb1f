// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <tlhelp32.h>
// clang-format on

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "lirc/lirc_driver_fixture.h"
#include "lirc/tcp_test_server.h"

namespace corvane::testing {
namespace {

std::string Reason() {
    return "Winsock error " + std::to_string(WSAGetLastError());
}

// Whether the socket became readable (or, with `write`, writable) within the time.
bool Ready(SOCKET socket, bool write, std::chrono::milliseconds within) {
    fd_set sockets;
    FD_ZERO(&sockets);
    FD_SET(socket, &sockets);
    timeval timeout{static_cast<long>(within.count() / 1000),
                    static_cast<long>(within.count() % 1000 * 1000)};
    return select(0, write ? nullptr : &sockets, write ? &sockets : nullptr, nullptr, &timeout) ==
           1;
}

class WinsockTcpServer : public TcpTestServer {
  public:
    WinsockTcpServer(SOCKET listening, sockaddr_storage address, int length)
        : listening_(listening), address_(address), length_(length) {}
    ~WinsockTcpServer() override {
        Hangup();
        for (const SOCKET filler : fillers_) {
            closesocket(filler);
        }
        closesocket(listening_);
        WSACleanup();  // the one of Listen
    }

    std::uint16_t Port() const override {
        sockaddr_storage bound{};
        int length = sizeof bound;
        getsockname(listening_, reinterpret_cast<sockaddr*>(&bound), &length);
        return ntohs(bound.ss_family == AF_INET6
                         ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                         : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    }

    bool Accept() override {
        if (!Ready(listening_, false, kArrives)) {
            return false;
        }
        Hangup();
        client_ = accept(listening_, nullptr, nullptr);
        return client_ != INVALID_SOCKET;
    }

    bool Send(const std::string& bytes) override {
        return send(client_, bytes.data(), static_cast<int>(bytes.size()), 0) ==
               static_cast<int>(bytes.size());
    }

    void Hangup() override {
        if (client_ != INVALID_SOCKET) {
            closesocket(client_);
            client_ = INVALID_SOCKET;
        }
    }

    int FillQueue() override {
        sockaddr_storage target = address_;
        const std::uint16_t port = htons(Port());
        if (target.ss_family == AF_INET6) {
            reinterpret_cast<sockaddr_in6*>(&target)->sin6_port = port;
        } else {
            reinterpret_cast<sockaddr_in*>(&target)->sin_port = port;
        }
        for (int count = 0; count < 64; ++count) {
            const SOCKET filler = socket(target.ss_family, SOCK_STREAM, IPPROTO_TCP);
            fillers_.push_back(filler);
            u_long nonBlocking = 1;
            ioctlsocket(filler, static_cast<long>(FIONBIO), &nonBlocking);
            if (connect(filler, reinterpret_cast<const sockaddr*>(&target), length_) == 0) {
                continue;
            }
            if (WSAGetLastError() != WSAEWOULDBLOCK ||
                !Ready(filler, true, std::chrono::milliseconds(500))) {
                return count;
            }
        }
        return -1;
    }

  private:
    SOCKET listening_;
    sockaddr_storage address_;
    int length_;
    SOCKET client_ = INVALID_SOCKET;
    std::vector<SOCKET> fillers_;
};

}  // namespace

std::unique_ptr<TcpTestServer> TcpTestServer::Listen(const std::string& address, std::uint16_t port,
                                                     std::string& error) {
    WSADATA data{};
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) {
        error = "no Winsock";
        return nullptr;
    }
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        error = "no address " + address + ": " + Reason();
        WSACleanup();
        return nullptr;
    }
    sockaddr_storage where{};
    const int length = static_cast<int>(found->ai_addrlen);
    std::memcpy(&where, found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    const SOCKET fd = socket(where.ss_family, SOCK_STREAM, IPPROTO_TCP);
    const BOOL on = TRUE;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);
    // The smallest queue, so that FillQueue fills it with few clients.
    if (fd == INVALID_SOCKET || bind(fd, reinterpret_cast<const sockaddr*>(&where), length) != 0 ||
        listen(fd, 1) != 0) {
        error = "cannot listen on " + address + ": " + Reason();
        if (fd != INVALID_SOCKET) {
            closesocket(fd);
        }
        WSACleanup();
        return nullptr;
    }
    return std::make_unique<WinsockTcpServer>(fd, where, length);
}

int ThreadCount() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        count += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    }
    CloseHandle(snapshot);
    return count;
}

}  // namespace corvane::testing
