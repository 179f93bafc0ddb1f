#include "event_dispatcher.h"

namespace corvane::drivers {

void EventDispatcher::Start() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    thread_ = std::thread([this] { Run(); });
}

void EventDispatcher::Stop() {
    if (!thread_.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.Clear();
        droppedInFlood_ = 0;
    }
    changed_.notify_one();
    thread_.join();
}

void EventDispatcher::Queue(std::vector<std::string>& texts) {
    if (texts.empty()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        for (std::string& text : texts) {
            const bool full = queue_.Size() >= limit_;
            const std::size_t dropped = queue_.Push(std::move(text));
            if (dropped == 0) {
                continue;
            }
            if (droppedInFlood_ == 0) {
                if (!full) {
                    continue;  // the late repeats or release of a press an earlier flood dropped
                }
                // Told under the lock, so that it comes before the catching up is told.
                TellUser("button events come faster than they are handled: beyond " +
                         std::to_string(limit_) +
                         " waiting, the oldest presses and repeats are dropped");
            }
            droppedInFlood_ += dropped;
        }
    }
    texts.clear();
    changed_.notify_one();
}

void EventDispatcher::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.Empty(); });
        if (stopping_) {
            return;
        }
        const std::string text = *queue_.Pop();
        if (queue_.Empty() && droppedInFlood_ > 0) {
            TellUser("caught up with the button events; " + std::to_string(droppedInFlood_) +
                     " were dropped");
            droppedInFlood_ = 0;
        }
        lock.unlock();
        send_(text);
        lock.lock();
    }
}

void EventDispatcher::TellUser(const std::string& message) const {
    if (tell_) {
        tell_(message);
    }
}

}  // namespace corvane::drivers
