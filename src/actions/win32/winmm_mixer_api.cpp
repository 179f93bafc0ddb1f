#include "actions/win32/winmm_mixer_api.h"

#include "actions/win32/winmm_mixer_device.h"

namespace corvane::win32 {

std::uint32_t WinmmMixerApi::DeviceCount() {
    return mixerGetNumDevs();
}

std::unique_ptr<OpenMixerDevice> WinmmMixerApi::Open(std::uint32_t deviceId) {
    HMIXER handle = nullptr;
    if (mixerOpen(&handle, deviceId, 0, 0, MIXER_OBJECTF_MIXER) != MMSYSERR_NOERROR) {
        return nullptr;
    }
    return std::make_unique<WinmmMixerDevice>(handle, deviceId);
}

}  // namespace corvane::win32
