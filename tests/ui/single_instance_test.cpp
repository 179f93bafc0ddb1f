#include "ui/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <atomic>
#include <thread>

#include "core/device_tree.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;

TEST(SingleInstanceTest, ASecondStartIsAnsweredByTheRunningInstance) {
    const testing::DeviceTree base;
    const InstanceClaim first = SingleInstance::Claim(base.Base());
    ASSERT_NE(first.instance, nullptr);
    int requests = 0;
    first.instance->OnSettingsRequested([&requests] { ++requests; });

    // The second start waits on its own thread while this one runs the event loop.
    std::atomic<bool> done{false};
    InstanceClaim second;
    std::thread secondStart([&] {
        second = SingleInstance::Claim(base.Base());
        done = true;
    });
    const QDeadlineTimer deadline(20s);
    while ((!done || requests == 0) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    secondStart.join();

    EXPECT_EQ(second.instance, nullptr);
    EXPECT_TRUE(second.otherInstanceAnswered);
    EXPECT_EQ(requests, 1);
}

// A running instance that does not serve its socket (it hangs in its start-up) still
// takes the connection and the request; only its missing answer tells.
TEST(SingleInstanceTest, ASecondStartThatGetsNoAnswerSaysSo) {
    const testing::DeviceTree base;
    const InstanceClaim first = SingleInstance::Claim(base.Base());
    ASSERT_NE(first.instance, nullptr);
    first.instance->OnSettingsRequested([] {});

    const InstanceClaim second = SingleInstance::Claim(base.Base(), 300ms);
    EXPECT_EQ(second.instance, nullptr);
    EXPECT_FALSE(second.otherInstanceAnswered);
}

}  // namespace
}  // namespace corvane
