#include "actions/alsa/volume_scale.h"

#include <cmath>

namespace corvane {
namespace {

constexpr std::uint32_t kMixerMax = 65535;

}  // namespace

// long double holds every 64-bit raw value exactly, so no raw range can overflow.
std::uint32_t RawToMixerVolume(long raw, long min, long max) {
    if (max <= min || raw <= min) {
        return 0;
    }
    if (raw >= max) {
        return kMixerMax;
    }
    const long double span = static_cast<long double>(max) - static_cast<long double>(min);
    const long double offset = static_cast<long double>(raw) - static_cast<long double>(min);
    return static_cast<std::uint32_t>(std::llround(offset * kMixerMax / span));
}

long MixerVolumeToRaw(std::uint32_t level, long min, long max) {
    if (max <= min || level == 0) {
        return min;
    }
    if (level >= kMixerMax) {
        return max;
    }
    const long double span = static_cast<long double>(max) - static_cast<long double>(min);
    return min + static_cast<long>(std::llround(level * span / kMixerMax));
}

}  // namespace corvane
