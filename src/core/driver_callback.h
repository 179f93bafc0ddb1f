#pragma once

#include <cstdint>

#include "corvane/driver.h"

namespace corvane {

// Receives the events that driver libraries report.
class DriverEventSink {
  public:
    virtual ~DriverEventSink() = default;
    // Handles one event text completely; called on the library's thread. Must not throw.
    virtual void HandleDriverEvent(std::uint16_t deviceIndex, const char* eventText) noexcept = 0;
};

// The callback every driver library is given. The driver contract passes no context
// with it, so it reaches the runtime through the one sink registered below. Always
// answers 1; a null text is ignored.
std::uint8_t CORVANE_REGCALL DriverCallback(std::uint16_t deviceIndex, const char* eventText);

// Routes DriverCallback to a sink while it lives. Only one may exist at a time.
class DriverCallbackRegistration {
  public:
    explicit DriverCallbackRegistration(DriverEventSink& sink);
    ~DriverCallbackRegistration();

    DriverCallbackRegistration(const DriverCallbackRegistration&) = delete;
    DriverCallbackRegistration& operator=(const DriverCallbackRegistration&) = delete;
};

}  // namespace corvane
