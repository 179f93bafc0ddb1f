#include "mixer/fake_mixer_api.h"

#include <algorithm>
#include <cmath>

namespace corvane::testing {
namespace {

// Line ids keep the destination and source positions; control ids add the control's
// position on the line.
constexpr std::uint32_t kDestinationShift = 20;
constexpr std::uint32_t kSourceShift = 8;
constexpr std::uint32_t kControlMask = 0xFF;

std::uint32_t LineIdOf(std::size_t destination, std::size_t sourcePlusOne) {
    return static_cast<std::uint32_t>(((destination + 1) << kDestinationShift) |
                                      (sourcePlusOne << kSourceShift));
}

MixerLineInfo InfoOf(const FakeLine& line, std::size_t destination, std::size_t source,
                     std::uint32_t lineId, std::size_t connections) {
    MixerLineInfo info;
    info.Destination = static_cast<std::uint32_t>(destination);
    info.Source = static_cast<std::uint32_t>(source);
    info.LineId = lineId;
    info.Channels = line.Channels;
    info.Connections = static_cast<std::uint32_t>(connections);
    info.Controls = static_cast<std::uint32_t>(line.Controls.size());
    info.Name = line.Name;
    return info;
}

MixerControlInfo ControlInfoOf(const FakeControl& control, std::uint32_t id) {
    MixerControlInfo info;
    info.ControlId = id;
    info.ControlType = control.Type;
    info.Flags = control.Flags;
    const bool list = control.Type == kMixerControlMux || control.Type == kMixerControlMixer;
    info.MultipleItems = list ? static_cast<std::uint32_t>(control.Values.size()) : 0;
    info.Steps = control.Steps;
    return info;
}

// The level a device with a raw range 0..steps keeps for a level written to it.
std::uint32_t RoundToStep(std::uint32_t level, std::uint32_t steps) {
    if (steps == 0) {
        return level;
    }
    const auto raw = std::llround(static_cast<double>(level) * steps / 65535.0);
    return static_cast<std::uint32_t>(std::llround(static_cast<double>(raw) * 65535.0 / steps));
}

class FakeOpenDevice final : public OpenMixerDevice {
  public:
    explicit FakeOpenDevice(FakeMixerApi& api) : api_(api) { ++api_.OpenDevices; }
    ~FakeOpenDevice() override { --api_.OpenDevices; }

    bool GetDeviceCaps(MixerDeviceCaps& caps) override {
        caps = {};
        caps.ManufacturerId = 1;
        caps.ProductName = "Fake mixer";
        caps.DestinationCount = static_cast<std::uint32_t>(api_.Destinations.size());
        return true;
    }

    bool GetDestinationLine(std::uint32_t destination, MixerLineInfo& line) override {
        if (destination >= api_.Destinations.size()) {
            return false;
        }
        const FakeDestination& found = api_.Destinations[destination];
        if (found.Line.Refused) {
            return false;
        }
        line = InfoOf(found.Line, destination, 0, LineIdOf(destination, 0), found.Sources.size());
        return true;
    }

    bool GetSourceLine(std::uint32_t destination, std::uint32_t source,
                       MixerLineInfo& line) override {
        if (destination >= api_.Destinations.size() ||
            source >= api_.Destinations[destination].Sources.size()) {
            return false;
        }
        const FakeLine& found = api_.Destinations[destination].Sources[source];
        if (found.Refused) {
            return false;
        }
        line = InfoOf(found, destination, source, LineIdOf(destination, source + 1), 0);
        return true;
    }

    bool GetAllLineControls(std::uint32_t lineId, std::span<MixerControlInfo> controls) override {
        const FakeLine* line = api_.FindLine(lineId);
        if (line == nullptr || line->ControlsRefused || line->Controls.size() != controls.size()) {
            return false;
        }
        for (std::size_t i = 0; i < controls.size(); ++i) {
            controls[i] = ControlInfoOf(line->Controls[i], lineId | static_cast<std::uint32_t>(i));
        }
        return true;
    }

    bool GetLineControlByType(std::uint32_t lineId, std::uint32_t controlType,
                              MixerControlInfo& control) override {
        const FakeLine* line = api_.FindLine(lineId);
        if (line == nullptr) {
            return false;
        }
        for (std::size_t i = 0; i < line->Controls.size(); ++i) {
            if (line->Controls[i].Type == controlType) {
                control = ControlInfoOf(line->Controls[i], lineId | static_cast<std::uint32_t>(i));
                return true;
            }
        }
        return false;
    }

    bool GetControlDetails(const MixerDetailsRequest& request,
                           std::span<std::uint32_t> values) override {
        const FakeControl* control = Find(request, values.size());
        if (control == nullptr || control->ReadFails) {
            return false;
        }
        std::copy_n(control->Values.begin(), values.size(), values.begin());
        return true;
    }

    bool SetControlDetails(const MixerDetailsRequest& request,
                           std::span<const std::uint32_t> values) override {
        FakeControl* control = Find(request, values.size());
        if (control == nullptr || control->WriteFails) {
            return false;
        }
        const FakeLine* line = api_.FindLine(request.ControlId & ~kControlMask);
        api_.Writes.push_back({line->Name, control->Type, {values.begin(), values.end()}});
        if (values.size() == control->Values.size()) {
            std::copy(values.begin(), values.end(), control->Values.begin());
        } else {
            std::fill(control->Values.begin(), control->Values.end(), values[0]);
        }
        for (std::uint32_t& value : control->Values) {
            value = RoundToStep(value, control->Steps);
        }
        return true;
    }

  private:
    FakeControl* Find(const MixerDetailsRequest& request, std::size_t count) {
        FakeLine* line = api_.FindLine(request.ControlId & ~kControlMask);
        const std::size_t index = request.ControlId & kControlMask;
        if (line == nullptr || index >= line->Controls.size()) {
            return nullptr;
        }
        FakeControl& control = line->Controls[index];
        const bool fits = count == control.Values.size() || count == 1;
        return fits && !control.Values.empty() ? &control : nullptr;
    }

    FakeMixerApi& api_;
};

}  // namespace

FakeControl Volume(std::vector<std::uint32_t> values, std::uint32_t flags) {
    return FakeControl{kMixerControlVolume, flags, std::move(values)};
}

FakeControl SteppedVolume(std::uint32_t steps, std::uint32_t raw, std::uint32_t channels) {
    const auto level = static_cast<std::uint32_t>(std::llround(raw * 65535.0 / steps));
    FakeControl volume = Volume(std::vector<std::uint32_t>(channels, level));
    volume.Steps = steps;
    return volume;
}

FakeControl Mute(std::vector<std::uint32_t> values, std::uint32_t flags) {
    return FakeControl{kMixerControlMute, flags, std::move(values)};
}

FakeControl List(std::uint32_t type, std::vector<std::uint32_t> values) {
    return FakeControl{type, kMixerControlUniform | kMixerControlMultiple, std::move(values)};
}

std::unique_ptr<OpenMixerDevice> FakeMixerApi::Open(std::uint32_t deviceId) {
    if (OpenFails || deviceId >= Devices) {
        return nullptr;
    }
    return std::make_unique<FakeOpenDevice>(*this);
}

FakeLine* FakeMixerApi::FindLine(std::uint32_t lineId) {
    const std::size_t destination = (lineId >> kDestinationShift) - 1;
    const std::size_t sourcePlusOne = (lineId >> kSourceShift) & 0xFFF;
    if ((lineId & kControlMask) != 0 || destination >= Destinations.size()) {
        return nullptr;
    }
    FakeDestination& found = Destinations[destination];
    if (sourcePlusOne == 0) {
        return &found.Line;
    }
    return sourcePlusOne <= found.Sources.size() ? &found.Sources[sourcePlusOne - 1] : nullptr;
}

}  // namespace corvane::testing
