#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "broadcast_reader.h"
#include "driver_config.h"
#include "event_dispatcher.h"
#include "link_status.h"
#include "lircd_link.h"
#include "press_tracker.h"

namespace corvane::lirc {

// What a session reaches outside itself.
struct SessionServices {
    // Hands one button event text to Corvane; called from the session's dispatcher.
    std::function<void(const std::string& text)> send;
    // Tells the user how the connection to lircd stands.
    std::function<void(const std::string& message)> tell;
};

// Serves one device from Start to Stop on two threads of its own. The reader
// connects to lircd (over a Unix socket or TCP, see LircdLink), and connects again whenever lircd
// is not there or goes away (after 0.1 s, then twice as long each time, at most 5 s, see
// LinkStatus), reads its broadcasts and turns the served remote's lines into events; the dispatcher
// runs Corvane's callback for them in order, so a long script neither holds up reading nor makes a
// held button look released. The connection's state is told once each time it changes: waiting,
// connected, lost, connected again.
class LircSession {
  public:
    LircSession(DriverConfig config, SessionServices services)
        : config_(std::move(config)),
          services_(std::move(services)),
          tracker_(config_.releaseTimeout),
          dispatcher_(services_.send, services_.tell) {}
    ~LircSession() { Stop(); }

    LircSession(const LircSession&) = delete;
    LircSession& operator=(const LircSession&) = delete;

    // Starts the threads and returns at once; lircd need not be there yet.
    bool Start(std::string& error);
    // Ends both threads: the reader at once, the dispatcher after the callback it is
    // running, if any. No callback runs after Stop returns; events not yet handed to
    // Corvane are dropped.
    void Stop();

  private:
    // Reader thread.
    void ConnectLoop();
    // Serves one connection; true when Stop asked for the end, false when the
    // connection was lost, with the reason in lostBecause.
    bool Serve(LircdConnection& connection, LinkStatus& link, std::string& lostBecause);
    // Reads what the connection holds; false when it is gone.
    bool ReadAvailable(LircdConnection& connection, PressTracker::Clock::time_point now,
                       std::vector<std::string>& events, std::string& lostBecause);

    void Queue(std::vector<std::string>& events) { dispatcher_.Queue(events); }
    // Tells the message, if there is one.
    void Tell(const std::string& message) const {
        if (!message.empty()) {
            services_.tell(message);
        }
    }

    DriverConfig config_;
    SessionServices services_;
    BroadcastReader reader_;
    PressTracker tracker_;

    std::unique_ptr<LircdLink> link_;  // from Start to Stop

    drivers::EventDispatcher dispatcher_;
    std::thread readerThread_;
};

}  // namespace corvane::lirc
