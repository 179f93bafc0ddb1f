#pragma once

#include <cstdint>

namespace corvane {

// The mixer model's volume scale runs from 0 to 65535; ALSA elements each have their
// own raw range. Both directions round to the nearest value, so a raw value read and
// written back unchanged stays the same.

// A raw reading in 0..65535; readings outside [min, max] are clamped to its ends. An
// empty or reversed range reads as 0.
std::uint32_t RawToMixerVolume(long raw, long min, long max);

// The raw value for a level in 0..65535; a level above 65535 counts as 65535.
long MixerVolumeToRaw(std::uint32_t level, long min, long max);

}  // namespace corvane
