#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "actions/mixer/mixer_api.h"

namespace corvane {

// The mixer-API layer over ALSA: device 0 is the simple mixer of one ALSA control
// device, "default" unless told otherwise. When that device cannot be opened the
// system counts as having no mixer device.
//
// Safe to use from several threads at once: this object holds only its immutable
// card name, and every Open builds its own snd_mixer handle and line layout, which
// the returned device alone owns; DeviceCount opens and closes its own control
// handle. alsa-lib locks its shared configuration cache itself. One opened device
// must be used by one thread at a time.
class AlsaMixerApi final : public MixerApi {
  public:
    explicit AlsaMixerApi(std::string card = "default") : card_(std::move(card)) {}

    std::uint32_t DeviceCount() override;
    std::unique_ptr<OpenMixerDevice> Open(std::uint32_t deviceId) override;

  private:
    const std::string card_;
};

}  // namespace corvane
