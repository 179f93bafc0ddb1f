#include "actions/mixer/mixer_volume_actions.h"

#include <algorithm>
#include <optional>

#include "actions/mixer/audio_mixer.h"

namespace corvane {
namespace {

constexpr std::int32_t kMaxLevel = 65535;

struct LinePosition {
    std::int32_t destination;
    std::int32_t connection;
};

// The first destination named device, and within it the first source line named line;
// a line named like the device, or naming no source line, is the destination itself.
std::optional<LinePosition> FindLine(const TAudioMixer& mixer, std::string_view device,
                                     std::string_view line) {
    const TMixerDestinations* destinations = mixer.Destinations();
    if (mixer.DeviceCount() == 0 || mixer.DeviceId() < 0 || destinations == nullptr) {
        return std::nullopt;
    }
    const auto destination =
        std::find_if(destinations->begin(), destinations->end(),
                     [&](const TMixerDestination& d) { return LongName(d.Line) == device; });
    if (destination == destinations->end()) {
        return std::nullopt;
    }
    LinePosition position{static_cast<std::int32_t>(destination - destinations->begin()),
                          kDestinationLine};
    if (line != device) {
        const TMixerConnections& connections = destination->Connections;
        const auto connection =
            std::find_if(connections.begin(), connections.end(),
                         [&](const TMixerConnection& c) { return LongName(c.Line) == line; });
        if (connection != connections.end()) {
            position.connection = static_cast<std::int32_t>(connection - connections.begin());
        }
    }
    return position;
}

// The line's level: the average of left and right on a stereo control, else its one
// value; -1 when no volume can be read.
std::int32_t CurrentLevel(const std::optional<TMixerLevels>& levels) {
    if (!levels) {
        return -1;
    }
    if (levels->Stereo) {
        return static_cast<std::int32_t>((std::int64_t{levels->Left} + levels->Right) / 2);
    }
    return levels->Left;
}

// The raw value of a control with steps raw steps that a level rounds to, and the
// level that stands for a raw value, both rounded to the nearest.
std::int64_t RawOf(std::int64_t level, std::int64_t steps) {
    return (2 * level * steps + kMaxLevel) / (2 * kMaxLevel);
}

std::int64_t LevelOf(std::int64_t raw, std::int64_t steps) {
    return (2 * raw * kMaxLevel + steps) / (2 * steps);
}

// The device rounds a level to its control's raw steps, so a step smaller than one of
// them would be rounded away and repeated presses would never move the line. A change
// away from the current level therefore reaches at least the next raw value in its
// direction, unless the current level is already at that end of the range.
std::int64_t AtLeastOneRawStep(std::int64_t current, std::int64_t target, std::uint32_t steps) {
    if (steps == 0 || current < 0 || target == current) {
        return target;
    }
    const std::int64_t currentRaw = RawOf(std::min<std::int64_t>(current, kMaxLevel), steps);
    const std::int64_t targetRaw = RawOf(std::clamp<std::int64_t>(target, 0, kMaxLevel), steps);
    if (target > current && targetRaw <= currentRaw && currentRaw < steps) {
        return LevelOf(currentRaw + 1, steps);
    }
    if (target < current && targetRaw >= currentRaw && currentRaw > 0) {
        return LevelOf(currentRaw - 1, steps);
    }
    return target;
}

std::int32_t Low16(std::int32_t amount) {
    return static_cast<std::uint16_t>(amount);
}

}  // namespace

void MixerVolumeActions::ToggleMute(std::string_view device, std::string_view line) {
    TAudioMixer mixer(api_);
    const std::optional<LinePosition> position = FindLine(mixer, device, line);
    if (!position) {
        return;
    }
    const bool muted = mixer.ReadMute(position->destination, position->connection).value_or(false);
    mixer.WriteMute(position->destination, position->connection, !muted);
}

void MixerVolumeActions::IncreaseVolume(std::string_view device, std::string_view line,
                                        std::int32_t amount) {
    ChangeVolume(device, line, Change::Increase, amount);
}

void MixerVolumeActions::DecreaseVolume(std::string_view device, std::string_view line,
                                        std::int32_t amount) {
    ChangeVolume(device, line, Change::Decrease, amount);
}

void MixerVolumeActions::SetVolume(std::string_view device, std::string_view line,
                                   std::int32_t amount) {
    ChangeVolume(device, line, Change::Set, amount);
}

void MixerVolumeActions::ChangeVolume(std::string_view device, std::string_view line, Change change,
                                      std::int32_t amount) {
    TAudioMixer mixer(api_);
    const std::optional<LinePosition> position = FindLine(mixer, device, line);
    if (!position) {
        return;
    }
    // 64 bits: a device may report a reading far outside 0..65535.
    const std::int64_t step = Low16(amount);
    std::int64_t level = step;
    if (change != Change::Set) {
        const std::optional<TMixerLevels> levels =
            mixer.ReadLevels(position->destination, position->connection);
        const std::int64_t current = CurrentLevel(levels);
        level = change == Change::Increase ? current + step : current - step;
        level = AtLeastOneRawStep(current, level, levels ? levels->VolumeSteps : 0);
    }
    const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(level, 0, kMaxLevel));
    mixer.WriteLevels(position->destination, position->connection, clamped, clamped, -1);
}

}  // namespace corvane
