#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <system_error>

#include "posix/fd_connection.h"
#include "posix/socket_links.h"
#include "posix/wake_event.h"
#include "tcp_timing.h"

namespace corvane::lirc {
namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

// Keepalive probes after kKeepAliveIdle of silence, every kKeepAliveInterval, given
// up after kKeepAliveProbes unanswered ones. lircd sends nothing while no button is
// pressed, so without them a vanished server would go unnoticed for hours.
void KeepAlive(int fd) {
    const int on = 1;
    const int idle = static_cast<int>(kKeepAliveIdle.count());
    const int interval = static_cast<int>(kKeepAliveInterval.count());
    const int probes = kKeepAliveProbes;
    // Best effort: a connection without them still works, and ends at the latest
    // when the server closes it.
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
}

class TcpLink : public LircdLink {
  public:
    TcpLink(TcpAddress address, std::unique_ptr<WakeEvent> wake)
        : address_(std::move(address)), wake_(std::move(wake)) {}

    std::string Where() const override { return "lircd at " + DescribeTcpAddress(address_); }

    Attempt Connect() override {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_protocol = IPPROTO_TCP;
        hints.ai_flags = AI_NUMERICSERV;
        addrinfo* found = nullptr;
        const std::string port = std::to_string(address_.port);
        const int failed = ::getaddrinfo(address_.host.c_str(), port.c_str(), &hints, &found);
        if (failed != 0) {
            return {nullptr, false,
                    failed == EAI_SYSTEM ? Reason(errno) : std::string(::gai_strerror(failed))};
        }
        const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found,
                                                                             &::freeaddrinfo);
        Attempt attempt;
        for (const addrinfo* each = found; each != nullptr; each = each->ai_next) {
            attempt = ConnectTo(*each);
            if (attempt.connection || attempt.stopping) {
                break;
            }
        }
        return attempt;
    }

    bool WaitForStop(std::chrono::milliseconds delay) override { return wake_->WaitFor(delay); }
    void RequestStop() override { wake_->Raise(); }

  private:
    // One address: connects without blocking and waits for the outcome, for Stop or
    // for kConnectTimeout, whichever comes first.
    Attempt ConnectTo(const addrinfo& address) {
        const int fd =
            ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                     address.ai_protocol);
        if (fd < 0) {
            return {nullptr, false, Reason(errno)};
        }
        if (::connect(fd, address.ai_addr, address.ai_addrlen) != 0 && errno != EINPROGRESS) {
            const int error = errno;
            ::close(fd);
            return {nullptr, false, Reason(error)};
        }
        const auto deadline = std::chrono::steady_clock::now() + kConnectTimeout;
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                ::close(fd);
                return {nullptr, false, "no answer within " + Seconds(kConnectTimeout)};
            }
            std::array<pollfd, 2> waits{{{wake_->Descriptor(), POLLIN, 0}, {fd, POLLOUT, 0}}};
            const int ready = ::poll(waits.data(), waits.size(), static_cast<int>(left.count()));
            if (ready < 0 && errno != EINTR) {
                const int error = errno;
                ::close(fd);
                return {nullptr, false, Reason(error)};
            }
            if (waits[0].revents != 0) {
                ::close(fd);
                return {nullptr, true, {}};
            }
            if (waits[1].revents != 0) {
                break;
            }
        }
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
            error = errno;
        }
        if (error != 0) {
            ::close(fd);
            return {nullptr, false, Reason(error)};
        }
        KeepAlive(fd);
        return {std::make_unique<FdConnection>(fd, wake_->Descriptor()), false, {}};
    }

    TcpAddress address_;
    std::unique_ptr<WakeEvent> wake_;
};

}  // namespace

std::unique_ptr<LircdLink> MakeTcpLink(const TcpAddress& address, std::string& error) {
    std::unique_ptr<WakeEvent> wake = WakeEvent::Create(error);
    if (!wake) {
        return nullptr;
    }
    return std::make_unique<TcpLink>(address, std::move(wake));
}

}  // namespace corvane::lirc
