#include "actions/mixer/mixer_line_names.h"

#include "actions/mixer/audio_mixer.h"

namespace corvane {

std::vector<MixerDestinationNames> ReadMixerLineNames(MixerApi& api) {
    const TAudioMixer mixer(api);
    std::vector<MixerDestinationNames> names;
    const TMixerDestinations* destinations = mixer.Destinations();
    if (destinations == nullptr) {
        return names;
    }
    for (const TMixerDestination& destination : *destinations) {
        MixerDestinationNames& entry = names.emplace_back();
        entry.Name = LongName(destination.Line);
        for (const TMixerConnection& connection : destination.Connections) {
            entry.Sources.emplace_back(LongName(connection.Line));
        }
    }
    return names;
}

}  // namespace corvane
