#pragma once

#include <cstdint>
#include <span>

#include "actions/alsa/alsa_line_layout.h"

namespace corvane {

// Reads and writes the values of one control on its ALSA elements. values holds one
// value per requested channel (1: all channels as one, read from the first; 2: left
// and right), or one per item for a CaptureSelect control. Volumes are 0..65535,
// mutes and list items 0 or 1. False when ALSA refuses.
bool ReadAlsaControl(const AlsaControl& control, std::span<std::uint32_t> values);
bool WriteAlsaControl(const AlsaControl& control, std::span<const std::uint32_t> values);

}  // namespace corvane
