// Copies of one shared vector read, changed and dropped on several threads at once, as
// the catalogue in service, the editing copy and the save share button tables. Meant to
// run under ThreadSanitizer as well.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "store/shared_vector.h"

namespace corvane {
namespace {

TEST(SharedVectorThreadsTest, CopiesChangedOnOtherThreadsLeaveTheOriginalAlone) {
    const SharedVector<std::string> original(std::vector<std::string>(64, "text"));
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;

    std::vector<std::thread> threads;
    std::vector<int> mismatches(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&original, &mismatches, t] {
            for (int round = 0; round < kRounds; ++round) {
                SharedVector<std::string> copy = original;
                SharedVector<std::string> second = copy;  // shared twice, then dropped
                copy[static_cast<std::size_t>(round % 64)] = std::to_string(t);
                second.push_back("more");
                if (std::as_const(original)[static_cast<std::size_t>(round % 64)] != "text" ||
                    copy.size() != 64 || second.size() != 65) {
                    ++mismatches[static_cast<std::size_t>(t)];
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
    EXPECT_EQ(original, SharedVector<std::string>(std::vector<std::string>(64, "text")));
}

// A reader drops its copy and says so through a flag that orders nothing; the writer
// then changes the vector in place. Only the reference count orders the reader's reads
// before the writer's writes, which ThreadSanitizer checks.
TEST(SharedVectorThreadsTest, TheLastHolderChangesInPlaceAfterTheOthersReadAndDropped) {
    for (int round = 0; round < 200; ++round) {
        SharedVector<std::string> written(std::vector<std::string>(16, "text"));
        std::atomic<bool> dropped{false};
        std::size_t length = 0;
        std::thread reader([copy = written, &dropped, &length]() mutable {
            for (const std::string& text : copy) {
                length += text.size();
            }
            copy = {};
            dropped.store(true, std::memory_order_relaxed);
        });
        while (!dropped.load(std::memory_order_relaxed)) {
            std::this_thread::yield();
        }
        const std::string* before = &std::as_const(written)[0];
        written[0] = "changed";
        EXPECT_EQ(&std::as_const(written)[0], before);  // changed in place, not copied
        reader.join();
        EXPECT_EQ(length, 64u);
    }
}

}  // namespace
}  // namespace corvane
