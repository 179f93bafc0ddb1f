#include "actions/alsa/alsa_mixer_api.h"

#include <alsa/asoundlib.h>

#include "actions/alsa/alsa_mixer_device.h"

namespace corvane {

std::uint32_t AlsaMixerApi::DeviceCount() {
    snd_ctl_t* ctl = nullptr;
    if (snd_ctl_open(&ctl, card_.c_str(), 0) < 0) {
        return 0;
    }
    snd_ctl_close(ctl);
    return 1;
}

std::unique_ptr<OpenMixerDevice> AlsaMixerApi::Open(std::uint32_t deviceId) {
    if (deviceId != 0) {
        return nullptr;
    }
    return AlsaMixerDevice::Open(card_);
}

}  // namespace corvane
