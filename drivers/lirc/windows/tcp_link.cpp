#include "windows/tcp_link.h"

// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <mstcpip.h>
// clang-format on

#include <array>
#include <chrono>
#include <memory>

#include "platform/path_text.h"
#include "platform/windows/system_message.h"
#include "tcp_timing.h"
#include "windows/socket_connection.h"
#include "windows/winsock_use.h"

namespace corvane::lirc {
namespace {

std::string LastError() {
    return SystemErrorText(static_cast<unsigned long>(::WSAGetLastError()));
}

// Keepalive probes after kKeepAliveIdle of silence, every kKeepAliveInterval (Windows
// fixes their number). A LIRC server sends nothing while no button is pressed, so
// without them a vanished server would go unnoticed for hours. Best effort: a
// connection without them still works.
void KeepAlive(SOCKET socket) {
    tcp_keepalive values{};
    values.onoff = 1;
    values.keepalivetime = static_cast<ULONG>(std::chrono::milliseconds(kKeepAliveIdle).count());
    values.keepaliveinterval =
        static_cast<ULONG>(std::chrono::milliseconds(kKeepAliveInterval).count());
    DWORD returned = 0;
    ::WSAIoctl(socket, SIO_KEEPALIVE_VALS, &values, sizeof values, nullptr, 0, &returned, nullptr,
               nullptr);
}

// A Winsock event, closed with its owner unless released.
struct EventCloser {
    void operator()(void* event) const { ::WSACloseEvent(event); }
};
using OwnedEvent = std::unique_ptr<void, EventCloser>;

class TcpLink : public LircdLink {
  public:
    TcpLink(TcpAddress address, std::unique_ptr<WinsockUse> winsock, OwnedEvent stop)
        : winsock_(std::move(winsock)), address_(std::move(address)), stop_(std::move(stop)) {}

    std::string Where() const override { return "lircd at " + DescribeTcpAddress(address_); }

    Attempt Connect() override {
        ADDRINFOW hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_protocol = IPPROTO_TCP;
        const std::wstring host = TextPath(address_.host).wstring();
        const std::wstring port = std::to_wstring(address_.port);
        ADDRINFOW* found = nullptr;
        const int failed = ::GetAddrInfoW(host.c_str(), port.c_str(), &hints, &found);
        if (failed != 0) {
            return {nullptr, false, SystemErrorText(static_cast<unsigned long>(failed))};
        }
        const std::unique_ptr<ADDRINFOW, decltype(&::FreeAddrInfoW)> addresses(found,
                                                                               &::FreeAddrInfoW);
        Attempt attempt;
        for (const ADDRINFOW* each = found; each != nullptr; each = each->ai_next) {
            attempt = ConnectTo(*each);
            if (attempt.connection || attempt.stopping) {
                break;
            }
        }
        return attempt;
    }

    bool WaitForStop(std::chrono::milliseconds delay) override {
        const DWORD waited = ::WaitForSingleObject(
            stop_.get(),
            static_cast<DWORD>(std::max<std::chrono::milliseconds::rep>(delay.count(), 0)));
        return waited == WAIT_OBJECT_0;
    }
    void RequestStop() override { ::WSASetEvent(stop_.get()); }

  private:
    // One address: connects without blocking and waits for the outcome, for Stop or
    // for kConnectTimeout, whichever comes first.
    Attempt ConnectTo(const ADDRINFOW& address) {
        const SOCKET socket = ::socket(address.ai_family, address.ai_socktype, address.ai_protocol);
        if (socket == INVALID_SOCKET) {
            return {nullptr, false, LastError()};
        }
        // Programs that scripts start must not inherit the connection.
        ::SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0);
        OwnedEvent event(::WSACreateEvent());
        if (event.get() == WSA_INVALID_EVENT) {
            event.release();
            const std::string reason = LastError();
            ::closesocket(socket);
            return {nullptr, false, reason};
        }
        Attempt failure = Await(socket, event.get(), address);
        if (failure.stopping || !failure.reason.empty()) {
            ::closesocket(socket);
            return failure;
        }
        KeepAlive(socket);
        return {
            std::make_unique<SocketConnection>(socket, event.release(), stop_.get()), false, {}};
    }

    // Connects and waits for the outcome: nothing stopping and no reason once the
    // socket is connected and tells its reads and its end to the event.
    Attempt Await(SOCKET socket, WSAEVENT event, const ADDRINFOW& address) {
        // Makes the socket non-blocking, with the connection's outcome told to the event.
        if (::WSAEventSelect(socket, event, FD_CONNECT) != 0 ||
            (::connect(socket, address.ai_addr, static_cast<int>(address.ai_addrlen)) != 0 &&
             ::WSAGetLastError() != WSAEWOULDBLOCK)) {
            return {nullptr, false, LastError()};
        }
        const std::array<WSAEVENT, 2> events{stop_.get(), event};
        const DWORD which = ::WSAWaitForMultipleEvents(
            static_cast<DWORD>(events.size()), events.data(), FALSE,
            static_cast<DWORD>(std::chrono::milliseconds(kConnectTimeout).count()), FALSE);
        if (which == WSA_WAIT_EVENT_0) {
            return {nullptr, true, {}};
        }
        if (which == WSA_WAIT_TIMEOUT) {
            return {nullptr, false, "no answer within " + Seconds(kConnectTimeout)};
        }
        WSANETWORKEVENTS happened{};
        if (which != WSA_WAIT_EVENT_0 + 1 ||
            ::WSAEnumNetworkEvents(socket, event, &happened) != 0) {
            return {nullptr, false, LastError()};
        }
        if ((happened.lNetworkEvents & FD_CONNECT) == 0) {
            return {nullptr, false, "no answer"};
        }
        if (const int error = happened.iErrorCode[FD_CONNECT_BIT]; error != 0) {
            return {nullptr, false, SystemErrorText(static_cast<unsigned long>(error))};
        }
        if (::WSAEventSelect(socket, event, FD_READ | FD_CLOSE) != 0) {
            return {nullptr, false, LastError()};
        }
        return {nullptr, false, {}};
    }

    std::unique_ptr<WinsockUse> winsock_;  // first made, last gone
    TcpAddress address_;
    OwnedEvent stop_;
};

}  // namespace

std::unique_ptr<LircdLink> MakeTcpLink(const TcpAddress& address, std::string& error) {
    std::unique_ptr<WinsockUse> winsock = WinsockUse::Begin(error);
    if (!winsock) {
        return nullptr;
    }
    OwnedEvent stop(::WSACreateEvent());
    if (stop.get() == WSA_INVALID_EVENT) {
        stop.release();
        error = "no event to stop with: " + LastError();
        return nullptr;
    }
    return std::make_unique<TcpLink>(address, std::move(winsock), std::move(stop));
}

}  // namespace corvane::lirc
