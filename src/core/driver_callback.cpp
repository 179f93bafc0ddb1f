#include "core/driver_callback.h"

#include <atomic>
#include <cassert>

namespace corvane {
namespace {

// The process-wide route from the context-free C callback to the runtime: the sink,
// and how many calls of DriverCallback may be using it right now. Every access is
// sequentially consistent: a call counts itself before it reads the sink, and Close
// clears the sink before it reads the count, so Close either sees the call counted
// or the call sees no sink.
std::atomic<DriverEventSink*> routedSink{nullptr};
std::atomic<std::uint32_t> callsInSink{0};

}  // namespace

std::uint8_t CORVANE_REGCALL DriverCallback(std::uint16_t deviceIndex, const char* eventText) {
    // Checked before counting, so that a library that keeps calling after Close never
    // keeps the count from reaching zero.
    if (eventText == nullptr || routedSink.load() == nullptr) {
        return 1;
    }
    callsInSink.fetch_add(1);
    if (DriverEventSink* sink = routedSink.load()) {
        sink->HandleDriverEvent(deviceIndex, eventText);
    }
    if (callsInSink.fetch_sub(1) == 1) {
        callsInSink.notify_all();
    }
    return 1;
}

DriverCallbackRoute::~DriverCallbackRoute() {
    Close();
}

void DriverCallbackRoute::Open(DriverEventSink& sink) {
    [[maybe_unused]] DriverEventSink* previous = routedSink.exchange(&sink);
    assert((previous == nullptr || open_) && "only one driver callback route at a time");
    open_ = true;
}

void DriverCallbackRoute::Close() {
    if (!open_) {
        return;
    }
    open_ = false;
    routedSink.store(nullptr);
    for (std::uint32_t calls = callsInSink.load(); calls != 0; calls = callsInSink.load()) {
        callsInSink.wait(calls);
    }
}

}  // namespace corvane
