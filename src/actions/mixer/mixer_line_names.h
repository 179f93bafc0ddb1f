#pragma once

#include <string>
#include <vector>

#include "actions/mixer/mixer_api.h"

namespace corvane {

// A destination line of a mixer device with the names of its source lines, in the
// device's order.
struct MixerDestinationNames {
    std::string Name;
    std::vector<std::string> Sources;

    friend bool operator==(const MixerDestinationNames&, const MixerDestinationNames&) = default;
};

// The destinations of mixer device 0 with their source lines, for choosing a line in
// the action editor; empty when the system has no mixer device.
std::vector<MixerDestinationNames> ReadMixerLineNames(MixerApi& api);

}  // namespace corvane
