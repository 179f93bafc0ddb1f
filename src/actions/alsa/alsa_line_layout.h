#pragma once

#include <alsa/asoundlib.h>

#include <cstdint>
#include <vector>

#include "actions/mixer/mixer_api.h"

namespace corvane {

// Which part of an ALSA simple element a mixer control stands for.
enum class AlsaControlKind : std::uint8_t {
    PlaybackVolume,
    PlaybackMute,  // the playback switch, inverted
    CaptureVolume,
    CaptureMute,   // the capture switch, inverted
    CaptureSelect  // the capture switches of a destination's source lines, as a list
};

struct AlsaControl {
    MixerControlInfo Info;
    AlsaControlKind Kind = AlsaControlKind::PlaybackVolume;
    std::uint32_t Channels = 1;            // of the line the control belongs to
    snd_mixer_elem_t* Element = nullptr;   // every kind but CaptureSelect
    std::vector<snd_mixer_elem_t*> Items;  // CaptureSelect: one element per source line
};

struct AlsaLine {
    MixerLineInfo Info;
    std::vector<std::uint32_t> Controls;  // control ids
};

struct AlsaDestination {
    AlsaLine Line;
    std::vector<AlsaLine> Sources;
};

// The lines and controls a loaded ALSA mixer shows as a mixer device. Control ids are
// positions in Controls.
//
// - Playback destination: named after the card's master element ("Master", else the
//   first element with a playback volume, else the first playback element); its
//   volume and mute come from that element, and every other playback element is a
//   source line with its own volume and mute.
// - Recording destination, when there are capture elements: named after the "Capture"
//   element, whose capture volume and switch are its own volume and mute; every other
//   capture element is a source line with its capture volume. The source lines'
//   capture switches form the destination's list control: a MUX when they are
//   exclusive (one capture source at a time), a MIXER when they are not.
//
// A line is stereo (two channels) unless its element is mono; an inactive element's
// controls are disabled. Enumerated elements are left out.
struct AlsaLayout {
    std::vector<AlsaDestination> Destinations;
    std::vector<AlsaControl> Controls;

    const AlsaLine* FindLine(std::uint32_t lineId) const;
    const AlsaControl* FindControl(std::uint32_t controlId) const;
};

AlsaLayout BuildAlsaLayout(snd_mixer_t* mixer);

}  // namespace corvane
