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

    // Calls are also counted per device index, while the route is open and after, so
    // that the host can tell whether a library may still run code after its stop.
    //
    // Forgets the stop that MarkStopped recorded for deviceIndex: its library is new.
    void ForgetStop(std::uint16_t deviceIndex);
    // Records that the library of deviceIndex has stopped: its Stop_Device succeeded.
    void MarkStopped(std::uint16_t deviceIndex);
    // Whether a call with deviceIndex was running when its stop was recorded, came
    // after it, or is running now. Such a library still runs code of its own, and
    // unloading it would pull that code from under its threads.
    bool CalledAfterStop(std::uint16_t deviceIndex) const;
    // Whether a call with deviceIndex is running now.
    bool Calling(std::uint16_t deviceIndex) const;

  private:
    bool open_ = false;
};

}  // namespace corvane
