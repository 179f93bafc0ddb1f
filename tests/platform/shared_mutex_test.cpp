#include "platform/shared_mutex.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace corvane {
namespace {

// Tries the lock from another thread, as a second holder would.
template <typename Attempt>
bool FromAnotherThread(Attempt attempt) {
    return std::async(std::launch::async, attempt).get();
}

TEST(SharedMutexTest, ReadersShareAndWritersExcludeEveryone) {
    SharedMutex mutex;
    const auto tryShared = [&mutex] {
        const bool taken = mutex.try_lock_shared();
        if (taken) {
            mutex.unlock_shared();
        }
        return taken;
    };
    const auto tryExclusive = [&mutex] {
        const bool taken = mutex.try_lock();
        if (taken) {
            mutex.unlock();
        }
        return taken;
    };
    {
        std::shared_lock reader(mutex);
        EXPECT_TRUE(FromAnotherThread(tryShared));
        EXPECT_FALSE(FromAnotherThread(tryExclusive));
    }
    {
        std::unique_lock writer(mutex);
        EXPECT_FALSE(FromAnotherThread(tryShared));
        EXPECT_FALSE(FromAnotherThread(tryExclusive));
    }
    EXPECT_TRUE(FromAnotherThread(tryExclusive));
}

TEST(SharedMutexTest, WritersUnderContentionNeverOverlap) {
    SharedMutex mutex;
    long counter = 0;
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                {
                    std::unique_lock writer(mutex);
                    counter = counter + 1;
                }
                std::shared_lock reader(mutex);
                (void)counter;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(counter, kThreads * kRounds);
}

}  // namespace
}  // namespace corvane
