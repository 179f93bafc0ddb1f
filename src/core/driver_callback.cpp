#include "core/driver_callback.h"

#include <array>
#include <atomic>
#include <cassert>
#include <cstddef>

namespace corvane {
namespace {

// The process-wide route from the context-free C callback to the runtime: the sink,
// and how many calls of DriverCallback may be using it right now. Every access is
// sequentially consistent: a call counts itself before it reads the sink, and Close
// clears the sink before it reads the count, so Close either sees the call counted
// or the call sees no sink.
std::atomic<DriverEventSink*> routedSink{nullptr};
std::atomic<std::uint32_t> callsInSink{0};

// Per device index, the calls of DriverCallback running now (the low bits) and what
// became of the stop of its library (the two high bits). A library passes back the
// index it was given, so this tells the calls of each library apart without a lock.
constexpr std::uint32_t kStopped = std::uint32_t{1} << 31;
constexpr std::uint32_t kCalledAfterStop = std::uint32_t{1} << 30;
constexpr std::uint32_t kRunningCalls = kCalledAfterStop - 1;
std::array<std::atomic<std::uint32_t>, std::size_t{1} << 16> deviceCalls{};

// Counts one call of a device index for as long as it runs.
class RunningCall {
  public:
    explicit RunningCall(std::uint16_t deviceIndex) : calls_(deviceCalls[deviceIndex]) {
        if ((calls_.fetch_add(1) & kStopped) != 0) {
            calls_.fetch_or(kCalledAfterStop);
        }
    }
    ~RunningCall() { calls_.fetch_sub(1); }
    RunningCall(const RunningCall&) = delete;
    RunningCall& operator=(const RunningCall&) = delete;

  private:
    std::atomic<std::uint32_t>& calls_;
};

}  // namespace

std::uint8_t CORVANE_REGCALL DriverCallback(std::uint16_t deviceIndex, const char* eventText) {
    const RunningCall running(deviceIndex);
    // Checked before counting the call in the sink, so that a library that keeps
    // calling after Close never keeps that count from reaching zero.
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

void DriverCallbackRoute::ForgetStop(std::uint16_t deviceIndex) {
    deviceCalls[deviceIndex].fetch_and(kRunningCalls);
}

void DriverCallbackRoute::MarkStopped(std::uint16_t deviceIndex) {
    std::atomic<std::uint32_t>& calls = deviceCalls[deviceIndex];
    if ((calls.fetch_or(kStopped) & kRunningCalls) != 0) {
        calls.fetch_or(kCalledAfterStop);
    }
}

bool DriverCallbackRoute::CalledAfterStop(std::uint16_t deviceIndex) const {
    const std::uint32_t calls = deviceCalls[deviceIndex].load();
    return (calls & (kCalledAfterStop | kRunningCalls)) != 0;
}

bool DriverCallbackRoute::Calling(std::uint16_t deviceIndex) const {
    return (deviceCalls[deviceIndex].load() & kRunningCalls) != 0;
}

}  // namespace corvane
