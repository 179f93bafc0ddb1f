#pragma once

#include <windows.h>
// <mmsystem.h> needs <windows.h> first.
#include <mmsystem.h>

#include <cstdint>
#include <span>

#include "actions/mixer/mixer_api.h"

namespace corvane::win32 {

// One mixer device opened with mixerOpen, closed with mixerClose when this goes.
class WinmmMixerDevice final : public OpenMixerDevice {
  public:
    WinmmMixerDevice(HMIXER handle, std::uint32_t deviceId)
        : handle_(handle), deviceId_(deviceId) {}
    ~WinmmMixerDevice() override;
    WinmmMixerDevice(const WinmmMixerDevice&) = delete;
    WinmmMixerDevice& operator=(const WinmmMixerDevice&) = delete;

    bool GetDeviceCaps(MixerDeviceCaps& caps) override;
    bool GetDestinationLine(std::uint32_t destination, MixerLineInfo& line) override;
    bool GetSourceLine(std::uint32_t destination, std::uint32_t source,
                       MixerLineInfo& line) override;
    bool GetAllLineControls(std::uint32_t lineId, std::span<MixerControlInfo> controls) override;
    bool GetLineControlByType(std::uint32_t lineId, std::uint32_t controlType,
                              MixerControlInfo& control) override;
    bool GetControlDetails(const MixerDetailsRequest& request,
                           std::span<std::uint32_t> values) override;
    bool SetControlDetails(const MixerDetailsRequest& request,
                           std::span<const std::uint32_t> values) override;

  private:
    HMIXEROBJ Object() const;
    bool GetLine(MIXERLINEA& record, DWORD query, MixerLineInfo& line);

    const HMIXER handle_;
    const std::uint32_t deviceId_;
};

}  // namespace corvane::win32
