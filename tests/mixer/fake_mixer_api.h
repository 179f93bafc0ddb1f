#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "actions/mixer/mixer_api.h"

namespace corvane::testing {

// One control of a fake line. Values holds what the device stores: one value per
// channel (one in all for a uniform control), or one per item of a list control.
struct FakeControl {
    std::uint32_t Type = 0;
    std::uint32_t Flags = 0;
    std::vector<std::uint32_t> Values;
    bool ReadFails = false;
    bool WriteFails = false;
    // A volume with this many raw steps (0: as many as levels): the device keeps every
    // level written rounded to the nearest raw step, as one with a raw range 0..Steps.
    std::uint32_t Steps = 0;
};

FakeControl Volume(std::vector<std::uint32_t> values, std::uint32_t flags = 0);
// A volume on a raw range 0..steps, holding the level of raw value raw on each channel.
FakeControl SteppedVolume(std::uint32_t steps, std::uint32_t raw, std::uint32_t channels);
FakeControl Mute(std::vector<std::uint32_t> values, std::uint32_t flags = 0);
// A list control (kMixerControlMux or kMixerControlMixer), uniform, one value per item.
FakeControl List(std::uint32_t type, std::vector<std::uint32_t> values);

struct FakeLine {
    std::string Name;
    std::uint32_t Channels = 2;
    std::vector<FakeControl> Controls;
    bool Refused = false;          // the device refuses the line's information
    bool ControlsRefused = false;  // the device refuses to list its controls
};

struct FakeDestination {
    FakeLine Line;
    std::vector<FakeLine> Sources;
};

// One details call that reached the device.
struct FakeWrite {
    std::string Line;
    std::uint32_t Type = 0;
    std::vector<std::uint32_t> Values;  // as passed, one per requested value
};

// An in-memory mixer device 0. A details request must cover exactly the stored
// values, or be a single value standing for all of them; anything else is refused,
// so a malformed request from the model shows up as a failed read or write.
class FakeMixerApi final : public MixerApi {
  public:
    std::uint32_t Devices = 1;
    bool OpenFails = false;
    std::vector<FakeDestination> Destinations;

    std::vector<FakeWrite> Writes;
    int OpenDevices = 0;  // devices open right now

    std::uint32_t DeviceCount() override { return Devices; }
    std::unique_ptr<OpenMixerDevice> Open(std::uint32_t deviceId) override;

    FakeLine* FindLine(std::uint32_t lineId);
};

}  // namespace corvane::testing
