#include "actions/alsa/alsa_line_layout.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace corvane {
namespace {

constexpr std::string_view kMasterElement = "Master";
constexpr std::string_view kCaptureElement = "Capture";

// Source line ids carry the source's position above the destination's index.
constexpr std::uint32_t kSourceShift = 16;
constexpr std::uint32_t kDestinationMask = 0xFFFF;

std::uint32_t LineIdOf(std::uint32_t destination) {
    return destination;
}

std::uint32_t LineIdOf(std::uint32_t destination, std::uint32_t source) {
    return ((source + 1) << kSourceShift) | destination;
}

// Element names stay far below the line name limit: ALSA caps control names at 44
// bytes, and an index adds at most 11.
std::string ElementName(snd_mixer_elem_t* element) {
    std::string name = snd_mixer_selem_get_name(element);
    if (const unsigned int index = snd_mixer_selem_get_index(element); index > 0) {
        name += ' ';
        name += std::to_string(index);
    }
    return name;
}

bool IsNamed(snd_mixer_elem_t* element, std::string_view name) {
    return snd_mixer_selem_get_index(element) == 0 && name == snd_mixer_selem_get_name(element);
}

bool IsPlayback(snd_mixer_elem_t* element) {
    return snd_mixer_selem_has_playback_volume(element) != 0 ||
           snd_mixer_selem_has_playback_switch(element) != 0;
}

// An element with one volume or switch for both directions counts as playback only.
bool IsCapture(snd_mixer_elem_t* element) {
    return (snd_mixer_selem_has_capture_volume(element) != 0 &&
            snd_mixer_selem_has_common_volume(element) == 0) ||
           (snd_mixer_selem_has_capture_switch(element) != 0 &&
            snd_mixer_selem_has_common_switch(element) == 0);
}

std::uint32_t PlaybackChannels(snd_mixer_elem_t* element) {
    return snd_mixer_selem_is_playback_mono(element) != 0 ? 1 : 2;
}

std::uint32_t CaptureChannels(snd_mixer_elem_t* element) {
    return snd_mixer_selem_is_capture_mono(element) != 0 ? 1 : 2;
}

// The raw steps of a volume range; 0 when the range cannot be read or is empty.
std::uint32_t StepsOf(snd_mixer_elem_t* element, int (*getRange)(snd_mixer_elem_t*, long*, long*)) {
    long min = 0;
    long max = 0;
    if (getRange(element, &min, &max) < 0 || max <= min) {
        return 0;
    }
    const auto steps = static_cast<unsigned long>(max) - static_cast<unsigned long>(min);
    return static_cast<std::uint32_t>(std::min<unsigned long>(steps, UINT32_MAX));
}

class LayoutBuilder {
  public:
    explicit LayoutBuilder(snd_mixer_t* mixer) {
        for (snd_mixer_elem_t* element = snd_mixer_first_elem(mixer); element != nullptr;
             element = snd_mixer_elem_next(element)) {
            if (snd_mixer_elem_get_type(element) != SND_MIXER_ELEM_SIMPLE ||
                snd_mixer_selem_is_enumerated(element) != 0) {
                continue;
            }
            if (IsPlayback(element)) {
                playback_.push_back(element);
            }
            if (IsCapture(element)) {
                capture_.push_back(element);
            }
        }
    }

    AlsaLayout Build() && {
        AddPlaybackDestination();
        AddRecordingDestination();
        return std::move(layout_);
    }

  private:
    snd_mixer_elem_t* PlaybackMaster() const {
        const auto named = std::find_if(playback_.begin(), playback_.end(), [](auto* element) {
            return IsNamed(element, kMasterElement);
        });
        if (named != playback_.end()) {
            return *named;
        }
        const auto withVolume = std::find_if(playback_.begin(), playback_.end(), [](auto* element) {
            return snd_mixer_selem_has_playback_volume(element) != 0;
        });
        return withVolume != playback_.end() ? *withVolume : playback_.front();
    }

    void AddPlaybackDestination() {
        if (playback_.empty()) {
            return;
        }
        snd_mixer_elem_t* master = PlaybackMaster();
        AlsaDestination destination = NewDestination(ElementName(master), PlaybackChannels(master));
        AddPlaybackControls(destination.Line, master);
        for (snd_mixer_elem_t* element : playback_) {
            if (element != master) {
                AlsaLine& source =
                    AddSource(destination, ElementName(element), PlaybackChannels(element));
                AddPlaybackControls(source, element);
            }
        }
        Finish(std::move(destination));
    }

    void AddRecordingDestination() {
        if (capture_.empty()) {
            return;
        }
        const auto named = std::find_if(capture_.begin(), capture_.end(), [](auto* element) {
            return IsNamed(element, kCaptureElement);
        });
        snd_mixer_elem_t* master = named != capture_.end() ? *named : nullptr;
        AlsaDestination destination =
            NewDestination(master != nullptr ? ElementName(master) : std::string(kCaptureElement),
                           master != nullptr ? CaptureChannels(master) : 2);
        if (master != nullptr) {
            AddCaptureControls(destination.Line, master, true);
        }
        std::vector<snd_mixer_elem_t*> sources;
        for (snd_mixer_elem_t* element : capture_) {
            if (element != master) {
                AlsaLine& source =
                    AddSource(destination, ElementName(element), CaptureChannels(element));
                AddCaptureControls(source, element, false);
                sources.push_back(element);
            }
        }
        AddCaptureSelect(destination.Line, std::move(sources));
        Finish(std::move(destination));
    }

    AlsaDestination NewDestination(std::string name, std::uint32_t channels) const {
        AlsaDestination destination;
        const auto index = static_cast<std::uint32_t>(layout_.Destinations.size());
        destination.Line.Info.Destination = index;
        destination.Line.Info.LineId = LineIdOf(index);
        destination.Line.Info.Channels = channels;
        destination.Line.Info.Name = std::move(name);
        return destination;
    }

    static AlsaLine& AddSource(AlsaDestination& destination, std::string name,
                               std::uint32_t channels) {
        const auto index = static_cast<std::uint32_t>(destination.Sources.size());
        AlsaLine& source = destination.Sources.emplace_back();
        source.Info.Destination = destination.Line.Info.Destination;
        source.Info.Source = index;
        source.Info.LineId = LineIdOf(destination.Line.Info.Destination, index);
        source.Info.Channels = channels;
        source.Info.Name = std::move(name);
        return source;
    }

    void Finish(AlsaDestination destination) {
        destination.Line.Info.Connections = static_cast<std::uint32_t>(destination.Sources.size());
        destination.Line.Info.Controls =
            static_cast<std::uint32_t>(destination.Line.Controls.size());
        for (AlsaLine& source : destination.Sources) {
            source.Info.Controls = static_cast<std::uint32_t>(source.Controls.size());
        }
        layout_.Destinations.push_back(std::move(destination));
    }

    void AddPlaybackControls(AlsaLine& line, snd_mixer_elem_t* element) {
        const std::uint32_t disabled = DisabledFlag(element);
        if (snd_mixer_selem_has_playback_volume(element) != 0) {
            const bool joined = snd_mixer_selem_has_playback_volume_joined(element) != 0;
            AddControl(line, AlsaControlKind::PlaybackVolume, kMixerControlVolume,
                       disabled | (joined ? kMixerControlUniform : 0), element)
                .Info.Steps = StepsOf(element, snd_mixer_selem_get_playback_volume_range);
        }
        if (snd_mixer_selem_has_playback_switch(element) != 0) {
            const bool joined = snd_mixer_selem_has_playback_switch_joined(element) != 0;
            AddControl(line, AlsaControlKind::PlaybackMute, kMixerControlMute,
                       disabled | (joined ? kMixerControlUniform : 0), element);
        }
    }

    // A source line's capture switch is not its mute but its item in the
    // destination's list control.
    void AddCaptureControls(AlsaLine& line, snd_mixer_elem_t* element, bool withMute) {
        const std::uint32_t disabled = DisabledFlag(element);
        if (snd_mixer_selem_has_capture_volume(element) != 0) {
            const bool joined = snd_mixer_selem_has_capture_volume_joined(element) != 0;
            AddControl(line, AlsaControlKind::CaptureVolume, kMixerControlVolume,
                       disabled | (joined ? kMixerControlUniform : 0), element)
                .Info.Steps = StepsOf(element, snd_mixer_selem_get_capture_volume_range);
        }
        if (withMute && snd_mixer_selem_has_capture_switch(element) != 0) {
            const bool joined = snd_mixer_selem_has_capture_switch_joined(element) != 0;
            AddControl(line, AlsaControlKind::CaptureMute, kMixerControlMute,
                       disabled | (joined ? kMixerControlUniform : 0), element);
        }
    }

    void AddCaptureSelect(AlsaLine& line, std::vector<snd_mixer_elem_t*> sources) {
        std::vector<snd_mixer_elem_t*> switched;
        std::copy_if(
            sources.begin(), sources.end(), std::back_inserter(switched),
            [](auto* element) { return snd_mixer_selem_has_capture_switch(element) != 0; });
        if (switched.empty()) {
            return;
        }
        const bool exclusive = std::all_of(switched.begin(), switched.end(), [](auto* element) {
            return snd_mixer_selem_has_capture_switch_exclusive(element) != 0;
        });
        AlsaControl& control = AddControl(line, AlsaControlKind::CaptureSelect,
                                          exclusive ? kMixerControlMux : kMixerControlMixer,
                                          kMixerControlUniform | kMixerControlMultiple, nullptr);
        control.Info.MultipleItems = static_cast<std::uint32_t>(sources.size());
        control.Items = std::move(sources);
    }

    AlsaControl& AddControl(AlsaLine& line, AlsaControlKind kind, std::uint32_t type,
                            std::uint32_t flags, snd_mixer_elem_t* element) {
        const auto id = static_cast<std::uint32_t>(layout_.Controls.size());
        AlsaControl& control = layout_.Controls.emplace_back();
        control.Info.ControlId = id;
        control.Info.ControlType = type;
        control.Info.Flags = flags;
        control.Kind = kind;
        control.Channels = line.Info.Channels;
        control.Element = element;
        line.Controls.push_back(id);
        return control;
    }

    static std::uint32_t DisabledFlag(snd_mixer_elem_t* element) {
        return snd_mixer_selem_is_active(element) != 0 ? 0 : kMixerControlDisabled;
    }

    std::vector<snd_mixer_elem_t*> playback_;
    std::vector<snd_mixer_elem_t*> capture_;
    AlsaLayout layout_;
};

}  // namespace

const AlsaLine* AlsaLayout::FindLine(std::uint32_t lineId) const {
    const std::uint32_t destination = lineId & kDestinationMask;
    const std::uint32_t source = lineId >> kSourceShift;
    if (destination >= Destinations.size()) {
        return nullptr;
    }
    const AlsaDestination& found = Destinations[destination];
    if (source == 0) {
        return &found.Line;
    }
    return source <= found.Sources.size() ? &found.Sources[source - 1] : nullptr;
}

const AlsaControl* AlsaLayout::FindControl(std::uint32_t controlId) const {
    return controlId < Controls.size() ? &Controls[controlId] : nullptr;
}

AlsaLayout BuildAlsaLayout(snd_mixer_t* mixer) {
    return LayoutBuilder(mixer).Build();
}

}  // namespace corvane
