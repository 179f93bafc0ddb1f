#include "actions/mixer/audio_mixer.h"

#include <algorithm>
#include <utility>

namespace corvane {
namespace {

bool IsListControl(const MixerControlInfo& control) {
    return control.ControlType == kMixerControlMixer || control.ControlType == kMixerControlMux;
}

bool HasFlag(const MixerControlInfo& control, std::uint32_t flag) {
    return (control.Flags & flag) != 0;
}

std::uint64_t ValueCount(const MixerDetailsRequest& request) {
    return std::uint64_t{request.Channels} * std::max<std::uint64_t>(request.MultipleItems, 1);
}

// The count of a request that RequestFor made, which it checked against the buffer's
// capacity, so it fits a size_t on 32-bit systems too.
std::size_t CheckedValueCount(const MixerDetailsRequest& request) {
    return static_cast<std::size_t>(ValueCount(request));
}

}  // namespace

std::string_view LongName(const MixerLineInfo& line) {
    const std::string_view name(line.Name);
    return name.substr(0, std::min(name.find('\0'), kMixerLineNameMax));
}

TAudioMixer::TAudioMixer(MixerApi& api) : api_(api) {
    deviceCount_ = api_.DeviceCount();
    OpenDevice(0);
}

void TAudioMixer::OpenDevice(std::int32_t id) {
    if (deviceCount_ == 0) {
        return;
    }
    if (std::int64_t{id} >= std::int64_t{deviceCount_}) {
        id = static_cast<std::int32_t>(std::min<std::int64_t>(deviceCount_ - 1, INT32_MAX));
    }
    CloseDevice();
    if (id < 0) {
        return;
    }
    handle_ = api_.Open(static_cast<std::uint32_t>(id));
    if (!handle_) {
        return;
    }
    deviceId_ = id;
    caps_ = {};
    if (!handle_->GetDeviceCaps(caps_)) {
        caps_ = {};
    }
    ReadDestinations();
}

void TAudioMixer::CloseDevice() {
    if (deviceId_ >= 0) {
        handle_.reset();
        deviceId_ = -1;
    }
    destinations_.reset();
}

std::string TAudioMixer::ManufacturerName() const {
    if (caps_.ManufacturerId == 1) {
        return "Microsoft";
    }
    return std::to_string(caps_.ManufacturerId) + " = Unknown";
}

void TAudioMixer::ReadDestinations() {
    // A line the device refuses is left out, so a destination's position in the
    // list can differ from its index on the device.
    destinations_.emplace();
    for (std::uint32_t d = 0; d < caps_.DestinationCount; ++d) {
        TMixerDestination destination;
        if (!handle_->GetDestinationLine(d, destination.Line)) {
            continue;
        }
        for (std::uint32_t s = 0; s < destination.Line.Connections; ++s) {
            TMixerConnection connection;
            if (!handle_->GetSourceLine(destination.Line.Destination, s, connection.Line)) {
                continue;
            }
            connection.Controls = ReadControls(connection.Line);
            destination.Connections.push_back(std::move(connection));
        }
        destination.Controls = ReadControls(destination.Line);
        destinations_->push_back(std::move(destination));
    }
}

TMixerControls TAudioMixer::ReadControls(const MixerLineInfo& line) {
    if (line.Controls == 0) {
        return {};
    }
    TMixerControls controls(line.Controls);
    if (!handle_->GetAllLineControls(line.LineId, controls)) {
        return {};
    }
    return controls;
}

std::optional<TAudioMixer::SelectedLine> TAudioMixer::SelectLine(std::int32_t destination,
                                                                 std::int32_t connection) const {
    if (!destinations_ || destination < 0 ||
        static_cast<std::size_t>(destination) >= destinations_->size()) {
        return std::nullopt;
    }
    const TMixerDestination& selected = (*destinations_)[static_cast<std::size_t>(destination)];
    if (connection == kDestinationLine) {
        return SelectedLine{selected, selected.Line, selected.Controls, connection};
    }
    if (connection < 0 || static_cast<std::size_t>(connection) >= selected.Connections.size()) {
        return std::nullopt;
    }
    const TMixerConnection& source = selected.Connections[static_cast<std::size_t>(connection)];
    return SelectedLine{selected, source.Line, source.Controls, connection};
}

std::optional<MixerDetailsRequest> TAudioMixer::RequestFor(const MixerControlInfo& control,
                                                           std::uint32_t lineChannels) const {
    MixerDetailsRequest request;
    request.ControlId = control.ControlId;
    request.Channels = HasFlag(control, kMixerControlUniform) ? 1 : lineChannels;
    request.MultipleItems = IsListControl(control) && HasFlag(control, kMixerControlMultiple)
                                ? control.MultipleItems
                                : 0;
    const std::uint64_t count = ValueCount(request);
    if (count == 0 || count > kDetailsCapacity) {
        return std::nullopt;
    }
    return request;
}

std::optional<std::span<std::uint32_t>> TAudioMixer::ReadDetails(
    const MixerDetailsRequest& request) {
    const std::span<std::uint32_t> values(details_.data(), CheckedValueCount(request));
    std::fill(values.begin(), values.end(), 0);
    if (!handle_->GetControlDetails(request, values)) {
        return std::nullopt;
    }
    return values;
}

bool TAudioMixer::WriteDetails(const MixerDetailsRequest& request) {
    return handle_->SetControlDetails(
        request, std::span<const std::uint32_t>(details_.data(), CheckedValueCount(request)));
}

std::optional<TMixerLevels> TAudioMixer::ReadLevels(std::int32_t destination,
                                                    std::int32_t connection) {
    const std::optional<SelectedLine> selected = SelectLine(destination, connection);
    if (!selected) {
        return std::nullopt;
    }
    TMixerLevels levels;
    for (const MixerControlInfo& control : selected->controls) {
        if (levels.Left != -1 && levels.Mute != -1) {
            break;
        }
        if (HasFlag(control, kMixerControlMultiple)) {
            continue;
        }
        const bool wantVolume = control.ControlType == kMixerControlVolume && levels.Left == -1;
        const bool wantMute = control.ControlType == kMixerControlMute && levels.Mute == -1;
        if (!wantVolume && !wantMute) {
            continue;
        }
        const std::optional<MixerDetailsRequest> request =
            RequestFor(control, selected->line.Channels);
        if (!request) {
            continue;
        }
        const std::optional<std::span<std::uint32_t>> values = ReadDetails(*request);
        if (!values) {
            continue;
        }
        const bool disabled = HasFlag(control, kMixerControlDisabled);
        if (wantVolume) {
            levels.VolumeDisabled = disabled;
            if (!disabled) {
                levels.Left = static_cast<std::int32_t>((*values)[0]);
                levels.VolumeSteps = control.Steps;
                if (request->Channels > 1) {
                    levels.Right = static_cast<std::int32_t>((*values)[1]);
                    levels.Stereo = true;
                }
            }
        } else {
            levels.MuteDisabled = disabled;
            if (!disabled) {
                levels.Mute = (*values)[0] != 0 ? 1 : 0;
            }
        }
    }
    if (levels.Mute == -1 && connection != kDestinationLine) {
        if (const std::optional<std::uint32_t> item = ReadListMute(*selected)) {
            levels.Mute = static_cast<std::int32_t>(*item);
        }
    }
    if (levels.Left == -1) {
        levels.VolumeDisabled = true;
    }
    if (levels.Mute == -1) {
        levels.MuteDisabled = true;
    }
    return levels;
}

bool TAudioMixer::WriteLevels(std::int32_t destination, std::int32_t connection, std::int32_t left,
                              std::int32_t right, std::int32_t mute) {
    const std::optional<SelectedLine> selected = SelectLine(destination, connection);
    if (!selected) {
        return false;
    }
    bool volumeDone = left == -1;
    bool muteDone = mute == -1;
    for (const MixerControlInfo& control : selected->controls) {
        if (volumeDone && muteDone) {
            break;
        }
        if (HasFlag(control, kMixerControlMultiple)) {
            continue;
        }
        const bool isVolume = control.ControlType == kMixerControlVolume && !volumeDone;
        const bool isMute = control.ControlType == kMixerControlMute && !muteDone;
        if (!isVolume && !isMute) {
            continue;
        }
        if (const std::optional<MixerDetailsRequest> request =
                RequestFor(control, selected->line.Channels)) {
            // Every value of the request is set, so nothing left in the buffer from an
            // earlier call reaches the device: a volume gives the left value to even
            // channels and the right one to odd channels, a mute goes to all channels.
            const std::span<std::uint32_t> values(details_.data(), CheckedValueCount(*request));
            const std::int32_t rightValue = right == -1 ? left : right;
            for (std::size_t channel = 0; channel < values.size(); ++channel) {
                const std::int32_t value = isMute ? mute : channel % 2 == 0 ? left : rightValue;
                values[channel] = static_cast<std::uint32_t>(value);
            }
            WriteDetails(*request);
        }
        if (isVolume) {
            volumeDone = true;
        } else {
            muteDone = true;
        }
    }
    if (!muteDone && connection != kDestinationLine) {
        WriteListMute(*selected, static_cast<std::uint32_t>(mute), ListWrite::StopAfterFirst);
    }
    return true;
}

std::optional<bool> TAudioMixer::ReadMute(std::int32_t destination, std::int32_t connection) {
    const std::optional<SelectedLine> selected = SelectLine(destination, connection);
    if (!selected) {
        return std::nullopt;
    }
    MixerControlInfo control;
    if (handle_->GetLineControlByType(selected->line.LineId, kMixerControlMute, control)) {
        const std::optional<std::span<std::uint32_t>> values =
            ReadDetails(MixerDetailsRequest{control.ControlId, 1, 0});
        if (!values) {
            return std::nullopt;
        }
        return (*values)[0] == 1;
    }
    if (connection != kDestinationLine) {
        if (const std::optional<std::uint32_t> item = ReadListMute(*selected)) {
            return *item != 0;
        }
    }
    return std::nullopt;
}

bool TAudioMixer::WriteMute(std::int32_t destination, std::int32_t connection, bool muted) {
    const std::optional<SelectedLine> selected = SelectLine(destination, connection);
    if (!selected) {
        return false;
    }
    const std::uint32_t value = muted ? 1 : 0;
    MixerControlInfo control;
    if (handle_->GetLineControlByType(selected->line.LineId, kMixerControlMute, control)) {
        details_[0] = value;
        return WriteDetails(MixerDetailsRequest{control.ControlId, 1, 0});
    }
    if (connection != kDestinationLine) {
        return WriteListMute(*selected, value, ListWrite::UntilSuccess);
    }
    return false;
}

std::vector<TAudioMixer::ListRequest> TAudioMixer::ListRequestsFor(
    const SelectedLine& selected) const {
    const auto item = static_cast<std::uint64_t>(selected.connection);
    std::vector<ListRequest> requests;
    for (const MixerControlInfo& control : selected.destination.Controls) {
        if (!IsListControl(control)) {
            continue;
        }
        const std::optional<MixerDetailsRequest> request =
            RequestFor(control, selected.destination.Line.Channels);
        if (request && item < ValueCount(*request)) {
            requests.push_back({&control, *request});
        }
    }
    return requests;
}

std::optional<std::uint32_t> TAudioMixer::ReadListMute(const SelectedLine& selected) {
    const auto item = static_cast<std::size_t>(selected.connection);
    for (const ListRequest& list : ListRequestsFor(selected)) {
        if (const std::optional<std::span<std::uint32_t>> values = ReadDetails(list.request)) {
            return (*values)[item];
        }
    }
    return std::nullopt;
}

bool TAudioMixer::WriteListMute(const SelectedLine& selected, std::uint32_t value, ListWrite mode) {
    const auto item = static_cast<std::size_t>(selected.connection);
    for (const ListRequest& list : ListRequestsFor(selected)) {
        const std::optional<std::span<std::uint32_t>> values = ReadDetails(list.request);
        if (!values) {
            continue;
        }
        if (list.control->ControlType == kMixerControlMux) {
            // A single-select list: selecting this source deselects all others.
            const std::size_t items =
                std::min<std::size_t>(list.control->MultipleItems, values->size());
            std::fill_n(values->begin(), items, 0);
        }
        (*values)[item] = value;
        const bool written = WriteDetails(list.request);
        if (written || mode == ListWrite::StopAfterFirst) {
            return written;
        }
    }
    return false;
}

}  // namespace corvane
