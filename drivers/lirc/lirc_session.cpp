#include "lirc_session.h"

#include <array>
#include <optional>
#include <system_error>

#include "link_status.h"

namespace corvane::lirc {
namespace {

// How many pieces one wake-up reads at most, so that a flood of bytes never keeps
// the reader from noticing Stop or a release timeout.
constexpr int kPiecesPerWakeUp = 16;

}  // namespace

bool LircSession::Start(std::string& error) {
    link_ = OpenLircdLink(config_, error);
    if (!link_) {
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
        link_->RequestStop();
        readerThread_.join();
    }
    dispatcher_.Stop();
    link_.reset();
}

void LircSession::ConnectLoop() {
    LinkStatus link(link_->Where());
    for (;;) {
        LircdLink::Attempt attempt = link_->Connect();
        if (attempt.stopping) {
            return;
        }
        if (!attempt.connection) {
            Tell(link.Unreachable(attempt.reason));
        } else {
            link.Connected();
            std::string lostBecause;
            const bool stopping = Serve(*attempt.connection, link, lostBecause);
            attempt.connection.reset();
            if (stopping) {
                return;
            }
            Tell(link.Ended(lostBecause));
        }
        // Also after a lost connection: a peer that accepts and closes at once must
        // not be tried again at once, over and over.
        if (link_->WaitForStop(link.NextDelay())) {
            return;
        }
    }
}

bool LircSession::Serve(LircdConnection& connection, LinkStatus& link, std::string& lostBecause) {
    reader_.Reset();
    const auto settles = PressTracker::Clock::now() + LinkStatus::kSettled;
    std::size_t linesSeen = 0;
    for (;;) {
        auto deadline = tracker_.Deadline();
        if (!link.MadeConnection() && (!deadline || settles < *deadline)) {
            deadline = settles;
        }
        const LircdConnection::Readiness readiness = connection.Wait(deadline, lostBecause);
        if (readiness == LircdConnection::Readiness::Stopping) {
            return true;
        }
        if (readiness == LircdConnection::Readiness::Failed) {
            lostBecause = "cannot wait for it: " + lostBecause;
            std::vector<std::string> events;
            tracker_.ReleaseHeld(events);
            Queue(events);
            return false;
        }
        // Lines read now count as arrived now: those in the connection when the
        // timeout passes were sent before it, so they are taken before the timeout is.
        const auto now = PressTracker::Clock::now();
        std::vector<std::string> events;
        const bool connected = readiness != LircdConnection::Readiness::Readable ||
                               ReadAvailable(connection, now, events, lostBecause);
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

bool LircSession::ReadAvailable(LircdConnection& connection, PressTracker::Clock::time_point now,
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
        LircdConnection::Piece read = connection.Read(buffer.data(), buffer.size());
        switch (read.kind) {
            case LircdConnection::Piece::Kind::Bytes:
                reader_.Take(std::string_view(buffer.data(), read.count), takeButton);
                break;
            case LircdConnection::Piece::Kind::Nothing:
                return true;
            case LircdConnection::Piece::Kind::Closed:
                lostBecause = "lircd closed it";
                return false;
            case LircdConnection::Piece::Kind::Failed:
                lostBecause = std::move(read.reason);
                return false;
        }
    }
    return true;
}

}  // namespace corvane::lirc
