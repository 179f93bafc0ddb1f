// The cost of one button event from the driver callback's entry to its return: event
// text, catalogue lookup, flattening and execution of a 20-line script, with system
// services that do nothing. Run without an event log, with one that does not record (no
// log window open) and with one that records every event.
#include <benchmark/benchmark.h>

#include <sstream>

#include "core/device_tree.h"
#include "core/driver_callback.h"
#include "core/event_log.h"
#include "core/runtime.h"
#include "store/profile_file.h"
#include "support/no_op_services.h"
#include "support/runtime_fakes.h"
#include "support/twenty_line_script.h"

namespace corvane {
namespace {

enum EventLogUse : std::int64_t { kNoEventLog = 0, kNotRecording = 1, kRecording = 2 };

void BM_DriverCallbackOneEvent(benchmark::State& state) {
    testing::DeviceTree tree;
    const std::filesystem::path device = tree.Base() / "Devices" / "remote";
    std::filesystem::create_directories(device / "profiles");
    testing::DeviceTree::Write(device / "device.xml",
                               "<device><information><name>Remote</name></information><buttons>"
                               "<button caption=\"One\" id=\"1\" image=\"\"/></buttons></device>");
    TCVProfile profile;
    profile.Caption = "Default";
    profile.Buttons.push_back(TCVFilterDeviceButton{"One", 1, "", false, {}, {}, {}});
    profile.Buttons[0].PressedActions = bench::TwentyLineScript();
    WriteProfileFile(device / "profiles" / "0.xml", profile);

    testing::NoOpServices services;
    testing::NoOpPushTimer pushTimer;
    std::ostringstream errors;
    EventLog eventLog;
    eventLog.SetRecording(state.range(0) == kRecording);
    Log log{errors, &eventLog};
    Runtime runtime{RuntimeServices{tree.Base(), services, services, services, pushTimer, log,
                                    state.range(0) == kNoEventLog ? nullptr : &eventLog}};
    runtime.StartDevices();
    runtime.Variables().SetVariable("mode", "tv");
    runtime.Variables().SetVariable("channel", "2");
    runtime.Variables().SetVariable("muted", "no");

    for (auto _ : state) {
        benchmark::DoNotOptimize(DriverCallback(0, "set|1"));
    }
    if (runtime.Variables().Value("events").empty()) {
        state.SkipWithError("the script did not run");
    }
}
BENCHMARK(BM_DriverCallbackOneEvent)
    ->ArgName("eventlog")
    ->Arg(kNoEventLog)
    ->Arg(kNotRecording)
    ->Arg(kRecording);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();
