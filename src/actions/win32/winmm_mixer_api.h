#pragma once

#include <cstdint>
#include <memory>

#include "actions/mixer/mixer_api.h"

namespace corvane::win32 {

// The mixer-API layer over the Windows multimedia mixer interface (winmm): the
// system's mixer devices, their lines and controls, with the records passed through
// as the system gives them and names converted from the ANSI code page to UTF-8.
//
// A device is opened without a notification window: nothing in Corvane listens for
// the device's change messages, and a window on the thread of a script, which runs
// no message loop, would only collect them.
//
// Safe to use from several threads at once: each Open has its own device handle,
// which one thread at a time uses.
class WinmmMixerApi final : public MixerApi {
  public:
    std::uint32_t DeviceCount() override;
    std::unique_ptr<OpenMixerDevice> Open(std::uint32_t deviceId) override;
};

}  // namespace corvane::win32
