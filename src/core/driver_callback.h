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
// with it, so it reaches the runtime through the one route opened below. Always
// answers 1; a null text is ignored, and so is every call while no route is open.
std::uint8_t CORVANE_REGCALL DriverCallback(std::uint16_t deviceIndex, const char* eventText);

// Routes DriverCallback to a sink from Open to Close. Only one route may be open at a
// time. Calls that come while it is closed, or after it was closed, are answered and
// dropped, so a library that outlives its sink never reaches it.
class DriverCallbackRoute {
  public:
    DriverCallbackRoute() = default;
    // Closes the route.
    ~DriverCallbackRoute();

    DriverCallbackRoute(const DriverCallbackRoute&) = delete;
    DriverCallbackRoute& operator=(const DriverCallbackRoute&) = delete;

    // From now on DriverCallback hands events to sink.
    void Open(DriverEventSink& sink);
    // From now on DriverCallback drops events; returns once every call that was
    // handing an event to the sink has left it. Never call it from inside the sink.
    void Close();

  private:
    bool open_ = false;
};

}  // namespace corvane
