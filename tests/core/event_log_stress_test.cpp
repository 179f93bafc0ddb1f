// The event log under threads: drivers record events while the main thread reads,
// shows, clears and saves, and switches recording on and off.
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <thread>

#include "core/event_log.h"
#include "core/runtime.h"
#include "device_tree.h"
#include "support/recording_services.h"
#include "support/runtime_fakes.h"
#include "test_driver_handle.h"

namespace corvane {
namespace {

using testing::ButtonXml;

TEST(EventLogStressTest, DriversRecordWhileTheMainThreadReadsClearsAndSaves) {
    testing::DeviceTree tree;
    tree.AddDevice("remote", "Remote", TEST_DRIVER_OK);
    tree.AddProfile("remote", "0.xml", "A", ButtonXml(1, "variable-increment|count|1"));
    testing::RecordingServices recorder;
    testing::FixedWindow windows;
    testing::CountingPushTimer pushTimer;
    std::ostringstream errors;
    EventLog eventLog(64);
    Log log{errors, &eventLog};
    Runtime runtime{
        RuntimeServices{tree.Base(), recorder, recorder, windows, pushTimer, log, &eventLog}};
    runtime.StartDevices();
    const testing::TestDriverHandle driver(tree.Base() / "Devices/remote/driver.so");
    eventLog.SetRecording(true);

    std::atomic<bool> stop{false};
    std::thread sender([&] {
        while (!stop.load()) {
            driver.Send("set|1");
            driver.Send("set|9");
        }
    });
    std::uint64_t seen = 0;
    for (int round = 0; round < 200; ++round) {
        for (const EventRecord& record : eventLog.Since(seen)) {
            EXPECT_GT(record.sequence, seen);
            seen = record.sequence;
            RecordLines(record, "t");  // names what the record keeps, while drivers run
        }
        if (round % 50 == 0) {
            eventLog.Clear();
            runtime.SaveEditedConfiguration(runtime.CatalogueSnapshot());
        }
        eventLog.SetRecording(round % 7 != 0);
        std::this_thread::yield();
    }
    stop.store(true);
    sender.join();
    EXPECT_GT(seen, 0U);
}

}  // namespace
}  // namespace corvane
