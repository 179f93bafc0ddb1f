// The uinput backend from the action call to the event readable on the virtual
// device's node, beside the bare uinput write-to-read round trip of the same run.
// Needs uinput, so it runs in the test guest:
//   CORVANE_VM_GUEST=build/vm-guest tests/vm/run_in_vm build/bench/uinput_bench
// The guest is emulated: compare the ratios, not the times.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "actions/uinput/uinput_device.h"
#include "actions/uinput/uinput_input.h"
#include "platform/log.h"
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

// One key event and its SYN_REPORT written to a device of our own, each in a write of
// its own, read back.
void BM_BareUinputWriteToRead(benchmark::State& state) {
    if (SkipOutsideTheGuest(state)) {
        return;
    }
    VirtualDevice device("Corvane bench device", {KEY_A});
    EventReader reader(device.EventNode());
    int value = 0;
    for (auto _ : state) {
        value = 1 - value;  // alternate, so the kernel never drops an event
        device.Emit(EV_KEY, KEY_A, value);
        device.Sync();
        benchmark::DoNotOptimize(reader.Next(kBound));
    }
    device.Emit(EV_KEY, KEY_A, 0);
    device.Sync();
}
BENCHMARK(BM_BareUinputWriteToRead)->UseRealTime();

// The same, with the key event and its SYN_REPORT in one write, as the backend writes
// an action's steps: the kernel's part alone.
void BM_BareUinputFrameWriteToRead(benchmark::State& state) {
    if (SkipOutsideTheGuest(state)) {
        return;
    }
    const std::array<std::uint16_t, 1> keys{KEY_A};
    std::string error;
    const std::unique_ptr<uinput::UinputDevice> device = uinput::UinputDevice::Create(
        "/dev/uinput", uinput::DeviceShape{"Corvane bench frame device", keys, {}}, error);
    const auto node = device != nullptr
                          ? testing::FindEventNodeByName("Corvane bench frame device", kBound)
                          : std::nullopt;
    if (!node) {
        state.SkipWithError(("no bench device: " + error).c_str());
        return;
    }
    EventReader reader(*node);
    std::int32_t value = 0;
    for (auto _ : state) {
        value = 1 - value;
        const std::array<uinput::KernelEvent, 2> frame{
            {{EV_KEY, KEY_A, value}, {EV_SYN, SYN_REPORT, 0}}};
        device->Write(frame);
        benchmark::DoNotOptimize(reader.Next(kBound));
    }
    const std::array<uinput::KernelEvent, 2> release{{{EV_KEY, KEY_A, 0}, {EV_SYN, SYN_REPORT, 0}}};
    device->Write(release);
}
BENCHMARK(BM_BareUinputFrameWriteToRead)->UseRealTime();

// The virtual keyboard and mouse with a reader on its node.
struct VirtualInput {
    Log log{std::cerr};
    std::unique_ptr<uinput::UinputInput> input = uinput::OpenUinputInput(log);
    std::unique_ptr<EventReader> reader;

    bool Ready(benchmark::State& state) {
        const auto node =
            testing::FindEventNodeByName(std::string(uinput::kVirtualInputName), kBound);
        if (!input->Available() || !node) {
            state.SkipWithError("the virtual keyboard and mouse did not appear");
            return false;
        }
        reader = std::make_unique<EventReader>(*node);
        return true;
    }
};

// A keyboard action that presses or releases A: one key event and its SYN_REPORT,
// like the bare round trip.
void BM_KeyboardActionToRead(benchmark::State& state) {
    if (SkipOutsideTheGuest(state)) {
        return;
    }
    VirtualInput virtualInput;
    if (!virtualInput.Ready(state)) {
        return;
    }
    std::int32_t choice = 2;
    for (auto _ : state) {
        choice = choice == 1 ? 2 : 1;  // press, then release
        virtualInput.input->SendKeyboardEvent('A', false, false, false, false, choice);
        benchmark::DoNotOptimize(virtualInput.reader->Next(kBound));
    }
}
BENCHMARK(BM_KeyboardActionToRead)->UseRealTime();

// A mouse action that presses or releases the left button.
void BM_MouseActionToRead(benchmark::State& state) {
    if (SkipOutsideTheGuest(state)) {
        return;
    }
    VirtualInput virtualInput;
    if (!virtualInput.Ready(state)) {
        return;
    }
    bool down = false;
    for (auto _ : state) {
        down = !down;
        virtualInput.input->SendMouseEvent(down ? "mouse|leftclickdown" : "mouse|leftclickup");
        benchmark::DoNotOptimize(virtualInput.reader->Next(kBound));
    }
}
BENCHMARK(BM_MouseActionToRead)->UseRealTime();

// A click of Ctrl+Shift+A: six steps in one write, read back to the last one.
void BM_KeyboardClickWithModifiersToRead(benchmark::State& state) {
    if (SkipOutsideTheGuest(state)) {
        return;
    }
    VirtualInput virtualInput;
    if (!virtualInput.Ready(state)) {
        return;
    }
    for (auto _ : state) {
        virtualInput.input->SendKeyboardEvent('A', false, true, true, false, 0);
        for (int event = 0; event < 6; ++event) {
            benchmark::DoNotOptimize(virtualInput.reader->Next(kBound));
        }
    }
}
BENCHMARK(BM_KeyboardClickWithModifiersToRead)->UseRealTime();

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();
