#include "core/shutdown_deadline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace corvane {
namespace {

using ::testing::ElementsAre;

// What the watch handed to its deadline's handler, and how often.
class Expiries {
  public:
    ShutdownDeadline Deadline(std::chrono::milliseconds limit) {
        return {limit, [this](const std::vector<std::string>& unfinished) {
                    const std::lock_guard lock(mutex_);
                    unfinished_ = unfinished;
                    ++count_;
                    changed_.notify_all();
                }};
    }
    // The unfinished things of the first expiry, once it came (a fault: within a minute).
    std::vector<std::string> WaitForOne() {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::minutes(1), [this] { return count_ > 0; });
        return unfinished_;
    }
    int Count() {
        const std::lock_guard lock(mutex_);
        return count_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> unfinished_;
    int count_ = 0;
};

TEST(ShutdownWatchTest, PastTheLimitHandsWhatHasNotFinishedToTheHandlerOnce) {
    Expiries expiries;
    {
        const ShutdownWatch watch(expiries.Deadline(std::chrono::milliseconds(1)), [] {
            return std::vector<std::string>{"driver library a.so", "plug-in b.so"};
        });
        EXPECT_THAT(expiries.WaitForOne(), ElementsAre("driver library a.so", "plug-in b.so"));
    }
    EXPECT_EQ(expiries.Count(), 1);
}

TEST(ShutdownWatchTest, AShutdownThatFinishesInTimeCallsNothingAndEndsTheWatchAtOnce) {
    Expiries expiries;
    bool asked = false;
    {
        // Ending the watch must not wait for the limit: the test would hang for hours.
        const ShutdownWatch watch(expiries.Deadline(std::chrono::hours(10)), [&asked] {
            asked = true;
            return std::vector<std::string>{};
        });
    }
    EXPECT_EQ(expiries.Count(), 0);
    EXPECT_FALSE(asked);
}

TEST(ShutdownWatchTest, WithoutAHandlerNothingWatches) {
    bool asked = false;
    {
        const ShutdownWatch watch(ShutdownDeadline{std::chrono::milliseconds(0), {}}, [&asked] {
            asked = true;
            return std::vector<std::string>{};
        });
    }
    EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace corvane
