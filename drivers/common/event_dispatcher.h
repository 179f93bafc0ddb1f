#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "event_queue.h"

namespace corvane::drivers {

// Hands a driver's button event texts to Corvane's callback on a thread of its own,
// in the order they were queued, so that a long script never holds up the thread
// that reads the device.
//
// At most `limit` texts wait (see EventQueue for which give way beyond it). A flood
// is told once when texts start to be dropped, and once more, with how many were
// dropped, when the callback has caught up.
class EventDispatcher {
  public:
    static constexpr std::size_t kDefaultLimit = 1000;

    using Send = std::function<void(const std::string& text)>;
    using Tell = std::function<void(const std::string& message)>;

    explicit EventDispatcher(Send send, Tell tell = {}, std::size_t limit = kDefaultLimit)
        : send_(std::move(send)), tell_(std::move(tell)), queue_(limit), limit_(limit) {}
    ~EventDispatcher() { Stop(); }

    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void Start();
    // Returns once no callback runs any more; texts not yet handed on are dropped.
    void Stop();

    // Any thread; empties `texts`.
    void Queue(std::vector<std::string>& texts);

  private:
    void Run();
    void TellUser(const std::string& message) const;

    Send send_;
    Tell tell_;
    std::mutex mutex_;
    std::condition_variable changed_;
    EventQueue queue_;
    std::size_t limit_;
    std::size_t droppedInFlood_ = 0;  // > 0 while a flood lasts
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace corvane::drivers
