#pragma once

#include "input_records.h"

namespace corvane::keyboard::windows {

// Receives what the Windows layer sees, as plain records, all on the Raw Input
// thread: the hook thread hands its calls over to that thread.
class InputSink {
  public:
    virtual ~InputSink() = default;

    virtual void Arrived(const DeviceArrival& device) = 0;
    virtual void Removed(const DeviceRemoval& device) = 0;
    virtual void Key(const RawKey& key) = 0;
    virtual void Consumer(const ConsumerReport& report) = 0;
    virtual void Hooked(const HookCall& call, bool withheld) = 0;
};

}  // namespace corvane::keyboard::windows
