#include "core/driver_callback.h"

#include <atomic>
#include <cassert>

namespace corvane {
namespace {

// The process-wide route from the context-free C callback to the runtime.
std::atomic<DriverEventSink*> registeredSink{nullptr};

}  // namespace

std::uint8_t CORVANE_REGCALL DriverCallback(std::uint16_t deviceIndex, const char* eventText) {
    DriverEventSink* sink = registeredSink.load(std::memory_order_acquire);
    if (sink != nullptr && eventText != nullptr) {
        sink->HandleDriverEvent(deviceIndex, eventText);
    }
    return 1;
}

DriverCallbackRegistration::DriverCallbackRegistration(DriverEventSink& sink) {
    [[maybe_unused]] DriverEventSink* previous = registeredSink.exchange(&sink);
    assert(previous == nullptr && "only one driver event sink at a time");
}

DriverCallbackRegistration::~DriverCallbackRegistration() {
    registeredSink.store(nullptr, std::memory_order_release);
}

}  // namespace corvane
