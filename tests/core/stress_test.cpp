// Driver threads send events as fast as they can while the main thread saves the
// configuration, switches profiles and pushes filter flags. Meant to run under
// ThreadSanitizer as well; the counter proves that no event was lost.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "core/runtime.h"
#include "device_tree.h"
#include "runtime_fakes.h"
#include "support/recording_services.h"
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
    const testing::TestDriverHandle driver((tree.Base() / "Devices/remote/driver.so").c_str());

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

}  // namespace
}  // namespace corvane
