#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace corvane::lirc {

// An eventfd that becomes readable, for good, once Raise is called: what lets Stop
// end every wait of the reader thread at once.
class WakeEvent {
  public:
    // The event, or nothing with the reason.
    static std::unique_ptr<WakeEvent> Create(std::string& error);
    ~WakeEvent();
    WakeEvent(const WakeEvent&) = delete;
    WakeEvent& operator=(const WakeEvent&) = delete;

    int Descriptor() const { return fd_; }
    // Any thread.
    void Raise() const;
    // Waits for the delay; true when Raise was called, before or meanwhile.
    bool WaitFor(std::chrono::milliseconds delay) const;

  private:
    explicit WakeEvent(int fd) : fd_(fd) {}

    int fd_;
};

}  // namespace corvane::lirc
