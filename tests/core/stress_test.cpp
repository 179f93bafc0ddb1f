// Driver threads send events as fast as they can while the main thread saves the
// configuration, switches profiles and pushes filter flags. Meant to run under
// ThreadSanitizer as well; the counter proves that no event was lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "core/runtime.h"
#include "device_tree.h"
#include "support/recording_services.h"
#include "support/runtime_fakes.h"
#include "support/test_library.h"
#include "test_driver_handle.h"

namespace corvane {
namespace {

using testing::ButtonXml;

TEST(RuntimeStressTest, NoEventIsLostWhileTheMainThreadSavesAndSwitches) {
    testing::DeviceTree tree;
    tree.AddDevice("remote", "Remote", TEST_DRIVER_OK);
    for (const char* profile : {"0", "1"}) {
        tree.AddProfile("remote", std::string(profile) + ".xml", profile,
                        ButtonXml(1, "variable-increment|count|1") +
                            ButtonXml(2, "profile|change|Remote|1", true));
    }
    testing::RecordingServices recorder;
    testing::FixedWindow windows;
    testing::CountingPushTimer pushTimer;
    std::ostringstream errors;
    Log log{errors};
    Runtime runtime{RuntimeServices{tree.Base(), recorder, recorder, windows, pushTimer, log}};
    runtime.StartDevices();
    const testing::TestDriverHandle driver(tree.Base() / "Devices/remote/driver.so");

    std::atomic<bool> stop{false};
    std::atomic<long> sent{0};
    const auto sendUntilStopped = [&](const char* text, bool counted) {
        while (!stop.load()) {
            driver.Send(text);
            if (counted) {
                ++sent;
            }
        }
    };
    std::thread first(sendUntilStopped, "set|1", true);
    std::thread second(sendUntilStopped, "set|1", true);
    std::thread switcher(sendUntilStopped, "set|2", false);

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (std::int32_t round = 0; std::chrono::steady_clock::now() < end; ++round) {
        TArrayOfCVDevice editing = runtime.CatalogueSnapshot();
        editing[0].Profiles[static_cast<std::size_t>(round % 2)].Caption =
            std::to_string(round % 2);
        runtime.SaveEditedConfiguration(editing);
        runtime.SwitchProfile(0, round % 2);
        runtime.RunFilterPush();
    }
    stop = true;
    first.join();
    second.join();
    switcher.join();

    EXPECT_GT(sent.load(), 0);
    EXPECT_EQ(runtime.Variables().Value("count"), std::to_string(sent.load()));
    EXPECT_EQ(errors.str(), "");
}

// A driver whose start failed keeps sending from its own thread, through shutdown and
// after the runtime is gone. No event may reach the destroyed runtime, and the library
// must stay loaded while its thread runs.
TEST(RuntimeStressTest, ADriverThatKeepsSendingOutlivesTheRuntimeSafely) {
    testing::DeviceTree tree;
    tree.AddDevice("remote", "Remote", TEST_DRIVER_KEEPS_SENDING);
    tree.AddProfile("remote", "0.xml", "0", ButtonXml(1, "variable-increment|count|1"));
    const std::string library = (tree.Base() / "Devices/remote/driver.so").string();
    std::ostringstream errors;
    {
        testing::RecordingServices recorder;
        testing::FixedWindow windows;
        testing::CountingPushTimer pushTimer;
        Log log{errors};
        Runtime runtime{RuntimeServices{tree.Base(), recorder, recorder, windows, pushTimer, log}};
        runtime.StartDevices();
        ASSERT_FALSE(runtime.Drivers().at(0).Started);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (runtime.Variables().Value("count").empty() &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        ASSERT_FALSE(runtime.Variables().Value("count").empty())
            << "the events of a library that did not start are still handled";
    }

    ASSERT_TRUE(testing::IsLibraryLoaded(library)) << "unloaded while its thread runs";
    const testing::TestDriverHandle driver(library);
    const long sentAtShutdown = driver.EventsSent();
    while (driver.EventsSent() < sentAtShutdown + 100) {
        std::this_thread::yield();  // late events are answered and dropped
    }
    driver.StopSending();
    EXPECT_THAT(errors.str(), ::testing::HasSubstr(" stays loaded until exit: it was initialised "
                                                   "but did not start"));
}

}  // namespace
}  // namespace corvane
