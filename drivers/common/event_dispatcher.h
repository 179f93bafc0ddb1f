#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace corvane::drivers {

// Hands a driver's button event texts to Corvane's callback on a thread of its own,
// in the order they were queued, so that a long script never holds up the thread
// that reads the device.
class EventDispatcher {
  public:
    explicit EventDispatcher(std::function<void(const std::string& text)> send)
        : send_(std::move(send)) {}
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

    std::function<void(const std::string& text)> send_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace corvane::drivers
