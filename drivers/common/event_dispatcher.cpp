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
        queue_.clear();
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
            queue_.push_back(std::move(text));
        }
    }
    texts.clear();
    changed_.notify_one();
}

void EventDispatcher::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        const std::string text = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        send_(text);
        lock.lock();
    }
}

}  // namespace corvane::drivers
