#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "actions/mixer/mixer_api.h"

namespace corvane {

// The controls of one line, in the order the device returned them.
using TMixerControls = std::vector<MixerControlInfo>;

// One source line of a destination.
struct TMixerConnection {
    MixerLineInfo Line;
    TMixerControls Controls;
};
using TMixerConnections = std::vector<TMixerConnection>;

// One destination line with its own controls and its source lines.
struct TMixerDestination {
    MixerLineInfo Line;
    TMixerControls Controls;
    TMixerConnections Connections;
};
using TMixerDestinations = std::vector<TMixerDestination>;

// A line's name as shown and matched: up to its first NUL, at most kMixerLineNameMax bytes.
std::string_view LongName(const MixerLineInfo& line);

// What ReadLevels found on a line. -1 stands for a value that could not be read.
struct TMixerLevels {
    std::int32_t Left = -1;
    std::int32_t Right = -1;
    std::int32_t Mute = -1;
    bool Stereo = false;
    bool VolumeDisabled = false;
    bool MuteDisabled = false;
    std::uint32_t VolumeSteps = 0;  // Steps of the volume control read; 0: not known
};

// Connection index that selects the destination line itself.
inline constexpr std::int32_t kDestinationLine = -1;

// A snapshot of one mixer device: its destinations, their source lines and every
// line's controls, with reads and writes of a line's volume and mute. Built for one
// use on one thread and then dropped; it keeps the device open meanwhile.
//
// Every control read or write goes through a buffer of kDetailsCapacity values. A
// control whose request would need more values, or a list item beyond the values the
// control returns, is treated like a control the device refused to read.
class TAudioMixer {
  public:
    static constexpr std::size_t kDetailsCapacity = 31;

    // Reads the device count and opens device 0. The api must outlive the model.
    explicit TAudioMixer(MixerApi& api);
    TAudioMixer(const TAudioMixer&) = delete;
    TAudioMixer& operator=(const TAudioMixer&) = delete;

    // Switches to device id (the last device when id is too large) and builds its
    // tree; a negative id only closes. Does nothing when the system has no device.
    void OpenDevice(std::int32_t id);
    void CloseDevice();

    std::uint32_t DeviceCount() const { return deviceCount_; }
    std::int32_t DeviceId() const { return deviceId_; }
    const MixerDeviceCaps& Caps() const { return caps_; }
    std::uint32_t DriverVersion() const { return caps_.DriverVersion; }
    std::string ManufacturerName() const;
    std::uint16_t ProductId() const { return caps_.ProductId; }
    std::uint32_t DestinationCount() const { return caps_.DestinationCount; }
    const std::string& ProductName() const { return caps_.ProductName; }
    // Absent while no device is open.
    const TMixerDestinations* Destinations() const {
        return destinations_ ? &*destinations_ : nullptr;
    }

    // Volume and mute of a line; connection kDestinationLine selects the destination
    // itself. Absent when the line does not exist.
    std::optional<TMixerLevels> ReadLevels(std::int32_t destination, std::int32_t connection);
    // Writes the volume (right -1: left on every channel) and the mute; a part given
    // as -1 is not written. False when the line does not exist.
    bool WriteLevels(std::int32_t destination, std::int32_t connection, std::int32_t left,
                     std::int32_t right, std::int32_t mute);
    // Absent when the line does not exist or its mute cannot be read.
    std::optional<bool> ReadMute(std::int32_t destination, std::int32_t connection);
    // False when the line does not exist or its mute cannot be written.
    bool WriteMute(std::int32_t destination, std::int32_t connection, bool muted);

  private:
    struct SelectedLine {
        const TMixerDestination& destination;
        const MixerLineInfo& line;
        const TMixerControls& controls;
        std::int32_t connection;
    };

    std::optional<SelectedLine> SelectLine(std::int32_t destination, std::int32_t connection) const;
    void ReadDestinations();
    TMixerControls ReadControls(const MixerLineInfo& line);

    // The details request of a control on a line with lineChannels channels, and the
    // number of values it covers; absent when they do not fit the buffer.
    std::optional<MixerDetailsRequest> RequestFor(const MixerControlInfo& control,
                                                  std::uint32_t lineChannels) const;
    std::optional<std::span<std::uint32_t>> ReadDetails(const MixerDetailsRequest& request);
    bool WriteDetails(const MixerDetailsRequest& request);

    // The destination's MIXER or MUX controls stand in for a source line's missing
    // mute: item connection of the list is that source. A list control that cannot be
    // read is passed over; after a failed write, the walk either ends or goes on.
    enum class ListWrite { StopAfterFirst, UntilSuccess };
    // A list control of the destination whose details reach the selected source line.
    struct ListRequest {
        const MixerControlInfo* control;
        MixerDetailsRequest request;
    };
    std::vector<ListRequest> ListRequestsFor(const SelectedLine& selected) const;
    std::optional<std::uint32_t> ReadListMute(const SelectedLine& selected);
    bool WriteListMute(const SelectedLine& selected, std::uint32_t value, ListWrite mode);

    MixerApi& api_;
    std::uint32_t deviceCount_ = 0;
    std::int32_t deviceId_ = -1;
    std::unique_ptr<OpenMixerDevice> handle_;
    MixerDeviceCaps caps_;
    std::optional<TMixerDestinations> destinations_;
    std::array<std::uint32_t, kDetailsCapacity> details_{};
};

}  // namespace corvane
