#include "actions/alsa/alsa_element_values.h"

#include <algorithm>

#include "actions/alsa/volume_scale.h"

namespace corvane {
namespace {

// The simple-mixer calls of one direction, so volume and switch code serves both.
struct Direction {
    int (*hasChannel)(snd_mixer_elem_t*, snd_mixer_selem_channel_id_t);
    int (*getRange)(snd_mixer_elem_t*, long*, long*);
    int (*getVolume)(snd_mixer_elem_t*, snd_mixer_selem_channel_id_t, long*);
    int (*setVolume)(snd_mixer_elem_t*, snd_mixer_selem_channel_id_t, long);
    int (*setVolumeAll)(snd_mixer_elem_t*, long);
    int (*getSwitch)(snd_mixer_elem_t*, snd_mixer_selem_channel_id_t, int*);
    int (*setSwitch)(snd_mixer_elem_t*, snd_mixer_selem_channel_id_t, int);
    int (*setSwitchAll)(snd_mixer_elem_t*, int);
};

constexpr Direction kPlayback{
    snd_mixer_selem_has_playback_channel,    snd_mixer_selem_get_playback_volume_range,
    snd_mixer_selem_get_playback_volume,     snd_mixer_selem_set_playback_volume,
    snd_mixer_selem_set_playback_volume_all, snd_mixer_selem_get_playback_switch,
    snd_mixer_selem_set_playback_switch,     snd_mixer_selem_set_playback_switch_all};

constexpr Direction kCapture{
    snd_mixer_selem_has_capture_channel,    snd_mixer_selem_get_capture_volume_range,
    snd_mixer_selem_get_capture_volume,     snd_mixer_selem_set_capture_volume,
    snd_mixer_selem_set_capture_volume_all, snd_mixer_selem_get_capture_switch,
    snd_mixer_selem_set_capture_switch,     snd_mixer_selem_set_capture_switch_all};

const Direction& DirectionOf(AlsaControlKind kind) {
    return kind == AlsaControlKind::PlaybackVolume || kind == AlsaControlKind::PlaybackMute
               ? kPlayback
               : kCapture;
}

bool IsVolume(AlsaControlKind kind) {
    return kind == AlsaControlKind::PlaybackVolume || kind == AlsaControlKind::CaptureVolume;
}

bool IsRightChannel(snd_mixer_selem_channel_id_t channel) {
    return channel == SND_MIXER_SCHN_FRONT_RIGHT || channel == SND_MIXER_SCHN_REAR_RIGHT ||
           channel == SND_MIXER_SCHN_SIDE_RIGHT;
}

// The element channel that value index holds: the first channel, then the right one
// (the first again on an element without it).
snd_mixer_selem_channel_id_t ChannelOfValue(const Direction& direction, snd_mixer_elem_t* element,
                                            std::size_t index) {
    if (index > 0 && direction.hasChannel(element, SND_MIXER_SCHN_FRONT_RIGHT) != 0) {
        return SND_MIXER_SCHN_FRONT_RIGHT;
    }
    return SND_MIXER_SCHN_FRONT_LEFT;
}

bool ReadElement(const AlsaControl& control, std::span<std::uint32_t> values) {
    const Direction& direction = DirectionOf(control.Kind);
    snd_mixer_elem_t* element = control.Element;
    long min = 0;
    long max = 0;
    if (IsVolume(control.Kind) && direction.getRange(element, &min, &max) < 0) {
        return false;
    }
    for (std::size_t index = 0; index < values.size(); ++index) {
        const snd_mixer_selem_channel_id_t channel = ChannelOfValue(direction, element, index);
        if (IsVolume(control.Kind)) {
            long raw = 0;
            if (direction.getVolume(element, channel, &raw) < 0) {
                return false;
            }
            values[index] = RawToMixerVolume(raw, min, max);
        } else {
            int on = 0;
            if (direction.getSwitch(element, channel, &on) < 0) {
                return false;
            }
            values[index] = on != 0 ? 0 : 1;
        }
    }
    return true;
}

bool WriteElement(const AlsaControl& control, std::span<const std::uint32_t> values) {
    const Direction& direction = DirectionOf(control.Kind);
    snd_mixer_elem_t* element = control.Element;
    long min = 0;
    long max = 0;
    if (IsVolume(control.Kind) && direction.getRange(element, &min, &max) < 0) {
        return false;
    }
    // The element value for a mixer value: a raw volume, or a switch that is on
    // when the line is not muted.
    const auto elementValue = [&](std::uint32_t value) -> long {
        return IsVolume(control.Kind) ? MixerVolumeToRaw(value, min, max) : value == 0 ? 1 : 0;
    };
    const auto set = [&](snd_mixer_selem_channel_id_t channel, long value) {
        return IsVolume(control.Kind)
                   ? direction.setVolume(element, channel, value)
                   : direction.setSwitch(element, channel, static_cast<int>(value));
    };
    if (values.size() == 1) {
        const long value = elementValue(values[0]);
        return (IsVolume(control.Kind)
                    ? direction.setVolumeAll(element, value)
                    : direction.setSwitchAll(element, static_cast<int>(value))) >= 0;
    }
    const long left = elementValue(values[0]);
    const long right = elementValue(values[1]);
    for (int id = 0; id <= SND_MIXER_SCHN_LAST; ++id) {
        const auto channel = static_cast<snd_mixer_selem_channel_id_t>(id);
        if (direction.hasChannel(element, channel) != 0 &&
            set(channel, IsRightChannel(channel) ? right : left) < 0) {
            return false;
        }
    }
    return true;
}

bool ReadCaptureSelect(const AlsaControl& control, std::span<std::uint32_t> values) {
    for (std::size_t item = 0; item < values.size(); ++item) {
        snd_mixer_elem_t* element = control.Items[item];
        int on = 0;
        if (snd_mixer_selem_has_capture_switch(element) != 0 &&
            snd_mixer_selem_get_capture_switch(element, SND_MIXER_SCHN_FRONT_LEFT, &on) < 0) {
            return false;
        }
        values[item] = on != 0 ? 1 : 0;
    }
    return true;
}

// A MUX selects its first non-zero item; exclusive capture switches then turn the
// others off, and none can be turned off alone. A MIXER sets every item's switch.
bool WriteCaptureSelect(const AlsaControl& control, std::span<const std::uint32_t> values) {
    if (control.Info.ControlType == kMixerControlMux) {
        const auto selected = std::find_if(values.begin(), values.end(),
                                           [](std::uint32_t value) { return value != 0; });
        if (selected == values.end()) {
            return true;
        }
        snd_mixer_elem_t* element =
            control.Items[static_cast<std::size_t>(selected - values.begin())];
        return snd_mixer_selem_has_capture_switch(element) == 0 ||
               snd_mixer_selem_set_capture_switch_all(element, 1) >= 0;
    }
    for (std::size_t item = 0; item < values.size(); ++item) {
        snd_mixer_elem_t* element = control.Items[item];
        if (snd_mixer_selem_has_capture_switch(element) != 0 &&
            snd_mixer_selem_set_capture_switch_all(element, values[item] != 0 ? 1 : 0) < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadAlsaControl(const AlsaControl& control, std::span<std::uint32_t> values) {
    if (control.Kind == AlsaControlKind::CaptureSelect) {
        return ReadCaptureSelect(control, values);
    }
    return ReadElement(control, values);
}

bool WriteAlsaControl(const AlsaControl& control, std::span<const std::uint32_t> values) {
    if (control.Kind == AlsaControlKind::CaptureSelect) {
        return WriteCaptureSelect(control, values);
    }
    return WriteElement(control, values);
}

}  // namespace corvane
