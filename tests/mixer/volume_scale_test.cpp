#include "actions/alsa/volume_scale.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

namespace corvane {
namespace {

TEST(VolumeScaleTest, ScalesBetweenAnElementsRangeAndTheMixerScale) {
    const struct {
        long raw, min, max;
        std::uint32_t level;
    } toMixer[] = {
        {0, 0, 31, 0},
        {31, 0, 31, 65535},
        {16, 0, 31, 33825},  // rounded
        {40, 0, 31, 65535},
        {-3, 0, 31, 0},  // clamped at both ends
        {0, -10, 10, 32768},
        {-10, -10, 10, 0},
        {5, 5, 5, 0},  // empty range
        {LONG_MAX, LONG_MIN, LONG_MAX, 65535},
    };
    for (const auto& c : toMixer) {
        EXPECT_EQ(RawToMixerVolume(c.raw, c.min, c.max), c.level)
            << c.raw << " in " << c.min << ".." << c.max;
    }
    const struct {
        std::uint32_t level;
        long min, max, raw;
    } toRaw[] = {
        {65535, 0, 31, 31}, {70000, 0, 31, 31}, {0, 0, 31, 0},
        {32768, 0, 31, 16}, {0, -10, 10, -10},  {32768, -10, 10, 0},
        {4464, 0, 255, 17}, {100, 5, 5, 5},     {65535, LONG_MIN, LONG_MAX, LONG_MAX},
    };
    for (const auto& c : toRaw) {
        EXPECT_EQ(MixerVolumeToRaw(c.level, c.min, c.max), c.raw)
            << c.level << " to " << c.min << ".." << c.max;
    }
}

TEST(VolumeScaleTest, ARawValueSurvivesTheRoundTrip) {
    for (const auto& [min, max] :
         {std::pair{0L, 31L}, {0L, 255L}, {-10L, 10L}, {-32768L, 32767L}}) {
        for (long raw = min; raw <= max; ++raw) {
            ASSERT_EQ(MixerVolumeToRaw(RawToMixerVolume(raw, min, max), min, max), raw)
                << raw << " in " << min << ".." << max;
        }
    }
}

}  // namespace
}  // namespace corvane
