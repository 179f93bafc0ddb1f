// The evdev driver's two paths, each beside the bare uinput-to-evdev round trip of the
// same run: from the kernel event to Corvane's callback, and from an event that is
// not filtered to its copy on the clone, beside the least a pass-through costs (a
// thread that holds the grab and copies each read to the clone in one write). Needs
// uinput, so it runs in the test guest; the figures are noisy, so interleave
// repetitions and compare medians, for example (one command):
//   CORVANE_VM_GUEST=build/vm-guest tests/vm/run_in_vm build/bench/evdev_bench
//       --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// The guest is emulated: compare the ratios, not the times.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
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

// A relay through a thread of its own that waits for the device's events, one at a
// time, and writes each to a second device with a SYN_REPORT of its own. The bare
// round trip above never leaves the emitting thread, as the kernel delivers a uinput
// event to the device's readers before the write returns; a pass-through cannot
// avoid waking a thread of its own.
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

// The floor of the pass-through below: a thread of its own that grabs the device,
// then waits in read() and hands each read on to a uinput copy in one write,
// SYN_REPORT included, with nothing else to do.
void BM_MinimalRelayToClone(benchmark::State& state) {
    if (SkipOutsideTheGuest(state)) {
        return;
    }
    VirtualDevice device("Corvane bench device", {KEY_A, KEY_B, KEY_C});
    VirtualDevice copy("Corvane bench copy", {KEY_A, KEY_B, KEY_C});
    EventReader copyReader(copy.EventNode());
    const int source = ::open(device.EventNode().c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0 || ::ioctl(source, EVIOCGRAB, 1) != 0) {
        state.SkipWithError("cannot grab the bench device");
        if (source >= 0) {
            ::close(source);
        }
        return;
    }
    std::atomic<bool> stop{false};
    std::thread relay([source, &copy, &stop] {
        std::array<input_event, 64> events{};
        for (;;) {
            const ssize_t got = ::read(source, events.data(), sizeof events);
            if (got <= 0 || stop.load()) {
                return;
            }
            copy.EmitAll(
                std::span(events.data(), static_cast<std::size_t>(got) / sizeof events[0]));
        }
    });
    int value = 0;
    for (auto _ : state) {
        Toggle(device, value, KEY_C);
        benchmark::DoNotOptimize(copyReader.Next(kBound));
    }
    stop = true;
    Toggle(device, value, KEY_C);  // a change of the key, which wakes the relay to end it
    relay.join();
    ::close(source);
}
BENCHMARK(BM_MinimalRelayToClone)->UseRealTime();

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
