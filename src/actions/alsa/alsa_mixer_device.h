#pragma once

#include <alsa/asoundlib.h>

#include <memory>
#include <span>
#include <string>

#include "actions/alsa/alsa_line_layout.h"
#include "actions/mixer/mixer_api.h"

namespace corvane {

// One opened ALSA simple mixer seen as a mixer device. It owns its snd_mixer handle
// and closes it when destroyed. Volumes are scaled between each element's own range
// and 0..65535; a mute value is the inverse of the element's switch.
class AlsaMixerDevice final : public OpenMixerDevice {
  public:
    // Why Open gave nothing.
    struct OpenFailure {
        bool noCard = false;  // the card's control device could not be opened
        int error = 0;        // alsa-lib's (negative) error code
    };

    // Null, with the reason in failure, when the card's mixer cannot be opened and
    // loaded.
    static std::unique_ptr<AlsaMixerDevice> Open(const std::string& card, OpenFailure& failure);
    ~AlsaMixerDevice() override;
    AlsaMixerDevice(const AlsaMixerDevice&) = delete;
    AlsaMixerDevice& operator=(const AlsaMixerDevice&) = delete;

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
    AlsaMixerDevice(snd_mixer_t* mixer, std::string productName);

    // The control a request names, when the request's shape fits it and values.
    const AlsaControl* CheckRequest(const MixerDetailsRequest& request, std::size_t values) const;

    snd_mixer_t* mixer_;
    std::string productName_;
    AlsaLayout layout_;
};

}  // namespace corvane
