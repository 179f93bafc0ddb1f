#pragma once

#include <algorithm>
#include <chrono>

namespace corvane::lirc {

// How long to wait before the next attempt to reach lircd: 0.1 s at first, twice as
// long after each failed attempt, at most 5 s, and 0.1 s again once lircd has said
// something (see LinkStatus).
class RetryDelay {
  public:
    static constexpr std::chrono::milliseconds kFirst{100};
    static constexpr std::chrono::milliseconds kLongest{5000};

    std::chrono::milliseconds Next() {
        const std::chrono::milliseconds delay = next_;
        next_ = std::min(next_ * 2, kLongest);
        return delay;
    }
    void Reset() { next_ = kFirst; }

  private:
    std::chrono::milliseconds next_ = kFirst;
};

}  // namespace corvane::lirc
