#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "actions/mixer/mixer_api.h"

namespace corvane {

class AlsaMessageCatch;
class Log;

// The mixer-API layer over ALSA: device 0 is the simple mixer of one ALSA control
// device, "default" unless told otherwise. When that device cannot be opened the
// system counts as having no mixer device.
//
// Given a log, it says there in one line of its own why the card cannot be used
// ("volume: no sound card: <reason>", the reason being alsa-lib's first message or its
// error), once each time the card goes from usable (or untried) to not, instead of the
// lines alsa-lib gives on every attempt (caught from the AlsaErrorRoute). Without a log
// alsa-lib's messages go their way as ever.
//
// Safe to use from several threads at once: this object holds its immutable card name
// and log and what it said last, an atomic; every Open builds its own snd_mixer handle
// and line layout, which the returned device alone owns; DeviceCount opens and closes
// its own control handle. alsa-lib locks its shared configuration cache itself. One
// opened device must be used by one thread at a time.
class AlsaMixerApi final : public MixerApi {
  public:
    explicit AlsaMixerApi(std::string card = "default", Log* log = nullptr)
        : card_(std::move(card)), log_(log) {}

    std::uint32_t DeviceCount() override;
    std::unique_ptr<OpenMixerDevice> Open(std::uint32_t deviceId) override;

  private:
    enum class Said { Nothing, NoCard, Unusable };

    // After an attempt to use the card: says why it failed when that is news, or notes
    // that it worked.
    void Succeeded(AlsaMessageCatch& messages);
    void Failed(AlsaMessageCatch& messages, Said what, int error);

    const std::string card_;
    Log* const log_;
    std::atomic<Said> said_{Said::Nothing};
};

}  // namespace corvane
