#include "actions/alsa/alsa_mixer_api.h"

#include <alsa/asoundlib.h>

#include "actions/alsa/alsa_error_route.h"
#include "actions/alsa/alsa_mixer_device.h"
#include "platform/log.h"

namespace corvane {

std::uint32_t AlsaMixerApi::DeviceCount() {
    AlsaMessageCatch messages;
    snd_ctl_t* ctl = nullptr;
    if (const int error = snd_ctl_open(&ctl, card_.c_str(), 0); error < 0) {
        Failed(messages, Said::NoCard, error);
        return 0;
    }
    snd_ctl_close(ctl);
    Succeeded(messages);
    return 1;
}

std::unique_ptr<OpenMixerDevice> AlsaMixerApi::Open(std::uint32_t deviceId) {
    if (deviceId != 0) {
        return nullptr;
    }
    AlsaMessageCatch messages;
    AlsaMixerDevice::OpenFailure failure;
    std::unique_ptr<AlsaMixerDevice> device = AlsaMixerDevice::Open(card_, failure);
    if (device == nullptr) {
        Failed(messages, failure.noCard ? Said::NoCard : Said::Unusable, failure.error);
        return nullptr;
    }
    Succeeded(messages);
    return device;
}

void AlsaMixerApi::Succeeded(AlsaMessageCatch& messages) {
    said_.store(Said::Nothing, std::memory_order_relaxed);
    messages.PassOn();
}

void AlsaMixerApi::Failed(AlsaMessageCatch& messages, Said what, int error) {
    if (log_ == nullptr) {
        messages.PassOn();
        return;
    }
    // Said once until the card has worked again; alsa-lib's own lines say no more.
    if (said_.exchange(what, std::memory_order_relaxed) == what) {
        return;
    }
    const std::string reason = !messages.First().empty() ? messages.First()
                               : error < 0               ? std::string(snd_strerror(error))
                                                         : std::string("unknown error");
    log_->Write((what == Said::NoCard ? "volume: no sound card: "
                                      : "volume: the sound card's mixer cannot be used: ") +
                reason);
}

}  // namespace corvane
