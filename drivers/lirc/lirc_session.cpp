#include "lirc_session.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <system_error>

#include "link_status.h"
#include "lircd_socket.h"

namespace corvane::lirc {
namespace {

// How many pieces one wake-up reads at most, so that a flood of bytes never keeps
// the reader from noticing Stop or a release timeout.
constexpr int kPiecesPerWakeUp = 16;

std::string Reason(int error) {
    return std::generic_category().message(error);
}

// Milliseconds from now until the deadline, rounded up, for poll; -1 for none.
int PollTimeout(const std::optional<PressTracker::Clock::time_point>& deadline) {
    if (!deadline) {
        return -1;
    }
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*deadline - PressTracker::Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

bool LircSession::Start(std::string& error) {
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake_ < 0) {
        error = "no eventfd: " + Reason(errno);
        return false;
    }
    try {
        dispatcher_.Start();
        readerThread_ = std::thread([this] { ConnectLoop(); });
    } catch (const std::system_error& failure) {
        error = std::string("cannot start a thread: ") + failure.what();
        Stop();
        return false;
    }
    return true;
}

void LircSession::Stop() {
    if (readerThread_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
        readerThread_.join();
    }
    dispatcher_.Stop();
    if (wake_ >= 0) {
        ::close(wake_);
        wake_ = -1;
    }
}

void LircSession::ConnectLoop() {
    LinkStatus link("lircd at " + config_.socket.string());
    for (;;) {
        int error = 0;
        const int socket = ConnectToLircd(config_.socket, error);
        if (socket < 0) {
            Tell(link.Unreachable(Reason(error)));
        } else {
            link.Connected();
            std::string lostBecause;
            const bool stopping = Serve(socket, link, lostBecause);
            ::close(socket);
            if (stopping) {
                return;
            }
            Tell(link.Ended(lostBecause));
        }
        // Also after a lost connection: a peer that accepts and closes at once must
        // not be tried again at once, over and over.
        if (WaitForStop(link.NextDelay())) {
            return;
        }
    }
}

bool LircSession::Serve(int socket, LinkStatus& link, std::string& lostBecause) {
    reader_.Reset();
    const auto settles = PressTracker::Clock::now() + LinkStatus::kSettled;
    std::size_t linesSeen = 0;
    for (;;) {
        auto deadline = tracker_.Deadline();
        if (!link.MadeConnection() && (!deadline || settles < *deadline)) {
            deadline = settles;
        }
        std::array<pollfd, 2> waits{{{wake_, POLLIN, 0}, {socket, POLLIN, 0}}};
        if (::poll(waits.data(), waits.size(), PollTimeout(deadline)) < 0 && errno != EINTR) {
            lostBecause = "cannot wait for it: " + Reason(errno);
            std::vector<std::string> events;
            tracker_.ReleaseHeld(events);
            Queue(events);
            return false;
        }
        if (waits[0].revents != 0) {
            return true;
        }
        // Lines read now count as arrived now: those in the socket when the timeout
        // passes were sent before it, so they are taken before the timeout is.
        const auto now = PressTracker::Clock::now();
        std::vector<std::string> events;
        const bool connected =
            waits[1].revents == 0 || ReadAvailable(socket, now, events, lostBecause);
        if (reader_.LinesEnded() != linesSeen) {
            linesSeen = reader_.LinesEnded();
            Tell(link.LineArrived());
        } else if (connected && !link.MadeConnection() && now >= settles) {
            Tell(link.Lasted());
        }
        tracker_.Expire(now, events);
        if (!connected) {
            tracker_.ReleaseHeld(events);  // no line of it can come any more
        }
        Queue(events);
        if (!connected) {
            return false;
        }
    }
}

bool LircSession::ReadAvailable(int socket, PressTracker::Clock::time_point now,
                                std::vector<std::string>& events, std::string& lostBecause) {
    const auto takeButton = [this, now, &events](const ButtonLine& line) {
        if (config_.remote && line.remote != *config_.remote) {
            return;
        }
        const auto found = config_.buttons.find(line.button);
        tracker_.Take(
            found != config_.buttons.end() ? std::optional<int>(found->second) : std::nullopt,
            line.repeat, now, events);
    };
    std::array<char, 4096> buffer{};
    for (int piece = 0; piece < kPiecesPerWakeUp; ++piece) {
        const ssize_t count = ::read(socket, buffer.data(), buffer.size());
        if (count > 0) {
            reader_.Take(std::string_view(buffer.data(), static_cast<std::size_t>(count)),
                         takeButton);
        } else if (count == 0) {
            lostBecause = "lircd closed it";
            return false;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return true;
        } else if (errno != EINTR) {
            lostBecause = Reason(errno);
            return false;
        }
    }
    return true;
}

bool LircSession::WaitForStop(std::chrono::milliseconds delay) const {
    pollfd wait{wake_, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + delay;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

}  // namespace corvane::lirc
