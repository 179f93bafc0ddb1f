#include "actions/alsa/alsa_mixer_device.h"

#include <algorithm>
#include <utility>

#include "actions/alsa/alsa_element_values.h"

namespace corvane {
namespace {

// The card's name, read through the control device behind the mixer; empty when the
// card does not say.
std::string ProductNameOf(snd_mixer_t* mixer, const std::string& card) {
    snd_hctl_t* hctl = nullptr;
    if (snd_mixer_get_hctl(mixer, card.c_str(), &hctl) < 0) {
        return {};
    }
    snd_ctl_card_info_t* info = nullptr;
    if (snd_ctl_card_info_malloc(&info) < 0) {
        return {};
    }
    std::string name;
    if (snd_ctl_card_info(snd_hctl_ctl(hctl), info) >= 0) {
        name = snd_ctl_card_info_get_name(info);
    }
    snd_ctl_card_info_free(info);
    return name.substr(0, kMixerProductNameMax);
}

}  // namespace

std::unique_ptr<AlsaMixerDevice> AlsaMixerDevice::Open(const std::string& card,
                                                       OpenFailure& failure) {
    failure = {};
    snd_mixer_t* mixer = nullptr;
    if (const int error = snd_mixer_open(&mixer, 0); error < 0) {
        failure.error = error;
        return nullptr;
    }
    int error = snd_mixer_attach(mixer, card.c_str());
    failure.noCard = error < 0;
    if (error >= 0) {
        error = snd_mixer_selem_register(mixer, nullptr, nullptr);
    }
    if (error >= 0) {
        error = snd_mixer_load(mixer);
    }
    if (error < 0) {
        failure.error = error;
        snd_mixer_close(mixer);
        return nullptr;
    }
    std::string productName = ProductNameOf(mixer, card);
    return std::unique_ptr<AlsaMixerDevice>(new AlsaMixerDevice(mixer, std::move(productName)));
}

AlsaMixerDevice::AlsaMixerDevice(snd_mixer_t* mixer, std::string productName)
    : mixer_(mixer), productName_(std::move(productName)), layout_(BuildAlsaLayout(mixer)) {}

AlsaMixerDevice::~AlsaMixerDevice() {
    snd_mixer_close(mixer_);
}

bool AlsaMixerDevice::GetDeviceCaps(MixerDeviceCaps& caps) {
    caps = {};
    caps.ProductName = productName_;
    caps.DestinationCount = static_cast<std::uint32_t>(layout_.Destinations.size());
    return true;
}

bool AlsaMixerDevice::GetDestinationLine(std::uint32_t destination, MixerLineInfo& line) {
    if (destination >= layout_.Destinations.size()) {
        return false;
    }
    line = layout_.Destinations[destination].Line.Info;
    return true;
}

bool AlsaMixerDevice::GetSourceLine(std::uint32_t destination, std::uint32_t source,
                                    MixerLineInfo& line) {
    if (destination >= layout_.Destinations.size() ||
        source >= layout_.Destinations[destination].Sources.size()) {
        return false;
    }
    line = layout_.Destinations[destination].Sources[source].Info;
    return true;
}

bool AlsaMixerDevice::GetAllLineControls(std::uint32_t lineId,
                                         std::span<MixerControlInfo> controls) {
    const AlsaLine* line = layout_.FindLine(lineId);
    if (line == nullptr || line->Controls.size() != controls.size()) {
        return false;
    }
    std::transform(line->Controls.begin(), line->Controls.end(), controls.begin(),
                   [&](std::uint32_t id) { return layout_.Controls[id].Info; });
    return true;
}

bool AlsaMixerDevice::GetLineControlByType(std::uint32_t lineId, std::uint32_t controlType,
                                           MixerControlInfo& control) {
    const AlsaLine* line = layout_.FindLine(lineId);
    if (line == nullptr) {
        return false;
    }
    for (const std::uint32_t id : line->Controls) {
        if (layout_.Controls[id].Info.ControlType == controlType) {
            control = layout_.Controls[id].Info;
            return true;
        }
    }
    return false;
}

const AlsaControl* AlsaMixerDevice::CheckRequest(const MixerDetailsRequest& request,
                                                 std::size_t values) const {
    const AlsaControl* control = layout_.FindControl(request.ControlId);
    if (control == nullptr) {
        return nullptr;
    }
    if (control->Kind == AlsaControlKind::CaptureSelect) {
        const bool fits = request.Channels == 1 && request.MultipleItems == control->Items.size() &&
                          values == control->Items.size();
        return fits ? control : nullptr;
    }
    const bool fits = request.MultipleItems == 0 &&
                      (request.Channels == 1 || request.Channels == control->Channels) &&
                      values == request.Channels;
    return fits ? control : nullptr;
}

bool AlsaMixerDevice::GetControlDetails(const MixerDetailsRequest& request,
                                        std::span<std::uint32_t> values) {
    const AlsaControl* control = CheckRequest(request, values.size());
    return control != nullptr && ReadAlsaControl(*control, values);
}

bool AlsaMixerDevice::SetControlDetails(const MixerDetailsRequest& request,
                                        std::span<const std::uint32_t> values) {
    const AlsaControl* control = CheckRequest(request, values.size());
    return control != nullptr && WriteAlsaControl(*control, values);
}

}  // namespace corvane
