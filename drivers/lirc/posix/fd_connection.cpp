#include "posix/fd_connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

namespace corvane::lirc {
namespace {

// Milliseconds from now until the deadline, rounded up, for poll; -1 for none.
int PollTimeout(const std::optional<LircdConnection::Clock::time_point>& deadline) {
    if (!deadline) {
        return -1;
    }
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*deadline - LircdConnection::Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

FdConnection::~FdConnection() {
    ::close(socket_);
}

LircdConnection::Readiness FdConnection::Wait(std::optional<Clock::time_point> deadline,
                                              std::string& reason) {
    std::array<pollfd, 2> waits{{{wake_, POLLIN, 0}, {socket_, POLLIN, 0}}};
    if (::poll(waits.data(), waits.size(), PollTimeout(deadline)) < 0) {
        if (errno == EINTR) {
            return Readiness::TimedOut;
        }
        reason = std::generic_category().message(errno);
        return Readiness::Failed;
    }
    if (waits[0].revents != 0) {
        return Readiness::Stopping;
    }
    return waits[1].revents != 0 ? Readiness::Readable : Readiness::TimedOut;
}

LircdConnection::Piece FdConnection::Read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t count = ::recv(socket_, buffer, size, 0);
        if (count > 0) {
            return {Piece::Kind::Bytes, static_cast<std::size_t>(count), {}};
        }
        if (count == 0) {
            return {Piece::Kind::Closed, 0, {}};
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return {Piece::Kind::Nothing, 0, {}};
        }
        if (errno != EINTR) {
            return {Piece::Kind::Failed, 0, std::generic_category().message(errno)};
        }
    }
}

}  // namespace corvane::lirc
