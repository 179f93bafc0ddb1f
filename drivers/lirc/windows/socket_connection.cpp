#include "windows/socket_connection.h"

#include <algorithm>
#include <array>
#include <climits>

#include "platform/windows/system_message.h"

namespace corvane::lirc {

DWORD WaitMilliseconds(const std::optional<LircdConnection::Clock::time_point>& deadline) {
    if (!deadline) {
        return WSA_INFINITE;
    }
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*deadline - LircdConnection::Clock::now());
    // Below INFINITE, which would mean no deadline at all.
    return static_cast<DWORD>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INT_MAX));
}

SocketConnection::~SocketConnection() {
    ::closesocket(socket_);
    ::WSACloseEvent(socketEvent_);
}

LircdConnection::Readiness SocketConnection::Wait(std::optional<Clock::time_point> deadline,
                                                  std::string& reason) {
    const std::array<WSAEVENT, 2> events{stop_, socketEvent_};
    const DWORD which = ::WSAWaitForMultipleEvents(static_cast<DWORD>(events.size()), events.data(),
                                                   FALSE, WaitMilliseconds(deadline), FALSE);
    if (which == WSA_WAIT_EVENT_0) {
        return Readiness::Stopping;
    }
    if (which == WSA_WAIT_TIMEOUT) {
        return Readiness::TimedOut;
    }
    if (which != WSA_WAIT_EVENT_0 + 1) {
        reason = SystemErrorText(static_cast<unsigned long>(::WSAGetLastError()));
        return Readiness::Failed;
    }
    // Resets the socket's event; what it tells is learnt from recv itself. Winsock
    // records FD_READ again after each recv that leaves bytes behind.
    WSANETWORKEVENTS happened{};
    if (::WSAEnumNetworkEvents(socket_, socketEvent_, &happened) != 0) {
        reason = SystemErrorText(static_cast<unsigned long>(::WSAGetLastError()));
        return Readiness::Failed;
    }
    return Readiness::Readable;
}

LircdConnection::Piece SocketConnection::Read(char* buffer, std::size_t size) {
    const int count =
        ::recv(socket_, buffer, static_cast<int>(std::min<std::size_t>(size, INT_MAX)), 0);
    if (count > 0) {
        return {Piece::Kind::Bytes, static_cast<std::size_t>(count), {}};
    }
    if (count == 0) {
        return {Piece::Kind::Closed, 0, {}};
    }
    const int error = ::WSAGetLastError();
    if (error == WSAEWOULDBLOCK || error == WSAEINTR) {
        return {Piece::Kind::Nothing, 0, {}};
    }
    return {Piece::Kind::Failed, 0, SystemErrorText(static_cast<unsigned long>(error))};
}

}  // namespace corvane::lirc
