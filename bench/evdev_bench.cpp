// The evdev driver's two paths, each beside the bare uinput-to-evdev round trip of the
// same run: from the kernel event to Corvane's callback, and from an event that is
// not filtered to its copy on the clone. Needs uinput, so it runs in the test guest:
//   CORVANE_VM_GUEST=build/vm-guest tests/vm/run_in_vm build/bench/evdev_bench
// The guest is emulated: compare the ratios, not the times.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "driver_session.h"
#include "vm/virtual_input.h"

namespace corvane {
namespace {

using std::chrono::milliseconds;
using testing::EventReader;
using testing::VirtualDevice;

constexpr milliseconds kBound{5000};

bool SkipOutsideTheGuest(benchmark::State& state) {
    if (!testing::UinputAvailable()) {
        state.SkipWithError("no /dev/uinput: run in the test guest");
        return true;
    }
    return false;
}

// One press or release of the key, alternating, so the kernel never drops one.
void Toggle(VirtualDevice& device, int& value, int key = KEY_A) {
    value = 1 - value;
    device.Emit(EV_KEY, key, value);
    device.Sync();
}

void BM_BareUinputToEvdev(benchmark::State& state) {
    if (SkipOutsideTheGuest(state)) {
        return;
    }
    VirtualDevice device("Corvane bench device", {KEY_A, KEY_B});
    EventReader reader(device.EventNode());
    int value = 0;
    for (auto _ : state) {
        Toggle(device, value);
        benchmark::DoNotOptimize(reader.Next(kBound));
    }
    Toggle(device, value = 1);  // leave the key up
}
BENCHMARK(BM_BareUinputToEvdev)->UseRealTime();

// The least any pass-through costs: a thread of its own that waits for the device's
// events and writes each frame to a second device, with nothing else to do. The
// bare round trip above never leaves the emitting thread, as the kernel delivers a
// uinput event to the device's readers before the write returns; a pass-through
// cannot avoid waking a thread of its own.
void BM_BareRelayThroughAThread(benchmark::State& state) {
    if (SkipOutsideTheGuest(state)) {
        return;
    }
    VirtualDevice device("Corvane bench device", {KEY_A, KEY_B});
    VirtualDevice copy("Corvane bench copy", {KEY_A, KEY_B});
    EventReader copyReader(copy.EventNode());
    std::atomic<bool> stop{false};
    std::thread relay([&device, &copy, &stop] {
        EventReader reader(device.EventNode());
        while (!stop.load()) {
            if (const auto event = reader.Next(milliseconds(50))) {
                copy.Emit(event->type, event->code, event->value);
                copy.Sync();
            }
        }
    });
    std::this_thread::sleep_for(milliseconds(100));
    int value = 0;
    for (auto _ : state) {
        Toggle(device, value);
        benchmark::DoNotOptimize(copyReader.Next(kBound));
    }
    Toggle(device, value = 1);
    stop = true;
    relay.join();
}
BENCHMARK(BM_BareRelayThroughAThread)->UseRealTime();

// A session serving the bench device, whose buttons are KEY_A and KEY_B, with KEY_B
// filtered when asked (so grabbed). KEY_C is an ordinary key of the device.
struct ServedDevice {
    explicit ServedDevice(bool grab) : device("Corvane bench device", {KEY_A, KEY_B, KEY_C}) {
        evdev::DriverConfig config;
        config.match.name = "Corvane bench device";
        config.buttons = {KEY_A, KEY_B};
        session.emplace(config, evdev::SessionServices{[this](const std::string&) {
                                                           callbacks.fetch_add(1);
                                                           callbacks.notify_one();
                                                       },
                                                       [](const std::string&, bool) {}});
        std::string error;
        session->Start(error);
        if (grab) {
            session->SetFiltered(KEY_B, true);
            const auto clone =
                testing::FindEventNodeByName("Corvane bench device (Corvane)", kBound);
            if (clone) {
                cloneReader.emplace(*clone);
            }
            while (!testing::GrabbedByAnother(device.EventNode())) {
                std::this_thread::sleep_for(milliseconds(5));
            }
        } else {
            std::this_thread::sleep_for(milliseconds(500));  // the session finds the device
        }
    }

    VirtualDevice device;
    std::atomic<int> callbacks{0};
    std::optional<evdev::DriverSession> session;
    std::optional<EventReader> cloneReader;
};

void BM_KernelEventToCallback(benchmark::State& state) {
    if (SkipOutsideTheGuest(state)) {
        return;
    }
    ServedDevice served(false);
    int value = 0;
    for (auto _ : state) {
        const int before = served.callbacks.load();
        Toggle(served.device, value);
        served.callbacks.wait(before);
    }
    Toggle(served.device, value = 1);
}
BENCHMARK(BM_KernelEventToCallback)->UseRealTime();

void BM_PassThroughToClone(benchmark::State& state) {
    if (SkipOutsideTheGuest(state)) {
        return;
    }
    ServedDevice served(true);
    if (!served.cloneReader) {
        state.SkipWithError("no clone appeared");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        Toggle(served.device, value, KEY_C);
        benchmark::DoNotOptimize(served.cloneReader->Next(kBound));
    }
    Toggle(served.device, value = 1, KEY_C);
}
BENCHMARK(BM_PassThroughToClone)->UseRealTime();

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();
