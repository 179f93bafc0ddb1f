#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace corvane {

// Control types and control flags, with the values the Windows mixer interface gives
// them, so that the Windows layer passes its records through unchanged.
inline constexpr std::uint32_t kMixerControlVolume = 0x50030001;
inline constexpr std::uint32_t kMixerControlMute = 0x20010002;
inline constexpr std::uint32_t kMixerControlMixer = 0x71010001;  // list, several selected
inline constexpr std::uint32_t kMixerControlMux = 0x70010001;    // list, one selected

inline constexpr std::uint32_t kMixerControlUniform = 1;   // one value for all channels
inline constexpr std::uint32_t kMixerControlMultiple = 2;  // one value per list item
inline constexpr std::uint32_t kMixerControlDisabled = 0x80000000;

// Longest line name in bytes, and longest product name.
inline constexpr std::size_t kMixerLineNameMax = 64;
inline constexpr std::size_t kMixerProductNameMax = 32;

// What a mixer device says about itself.
struct MixerDeviceCaps {
    std::uint16_t ManufacturerId = 0;
    std::uint16_t ProductId = 0;
    std::uint32_t DriverVersion = 0;
    std::string ProductName;  // at most kMixerProductNameMax bytes
    std::uint32_t DestinationCount = 0;
};

// One line: a destination (an output or the recording input) or a source line
// connected to a destination.
struct MixerLineInfo {
    std::uint32_t Destination = 0;  // index of the destination, or of the source's destination
    std::uint32_t Source = 0;       // index of the source within its destination
    std::uint32_t LineId = 0;       // identifies the line in control queries
    std::uint32_t Channels = 0;
    std::uint32_t Connections = 0;  // source lines of a destination
    std::uint32_t Controls = 0;
    std::string Name;  // at most kMixerLineNameMax bytes
};

// One control of a line.
struct MixerControlInfo {
    std::uint32_t ControlId = 0;
    std::uint32_t ControlType = 0;
    std::uint32_t Flags = 0;
    std::uint32_t MultipleItems = 0;  // items of a list control
    // A volume's raw steps from its lowest to its highest value, which the device
    // rounds every level to; 0 when the device does not say.
    std::uint32_t Steps = 0;
};

// Which values of a control a details call reads or writes. The values are laid out
// channel by channel, and within a channel item by item; there are
// Channels * max(MultipleItems, 1) of them.
struct MixerDetailsRequest {
    std::uint32_t ControlId = 0;
    std::uint32_t Channels = 0;  // 1 reads or writes all channels as one
    std::uint32_t MultipleItems = 0;
};

// A mixer device that is open. Destroying it closes the device. Every call returns
// false when the device refuses it.
class OpenMixerDevice {
  public:
    virtual ~OpenMixerDevice() = default;

    virtual bool GetDeviceCaps(MixerDeviceCaps& caps) = 0;
    virtual bool GetDestinationLine(std::uint32_t destination, MixerLineInfo& line) = 0;
    virtual bool GetSourceLine(std::uint32_t destination, std::uint32_t source,
                               MixerLineInfo& line) = 0;
    // Fills all the controls of a line; controls.size() must be the line's control count.
    virtual bool GetAllLineControls(std::uint32_t lineId, std::span<MixerControlInfo> controls) = 0;
    // The first control of a line with the given type.
    virtual bool GetLineControlByType(std::uint32_t lineId, std::uint32_t controlType,
                                      MixerControlInfo& control) = 0;
    // values.size() is the request's value count; nothing outside it is touched.
    virtual bool GetControlDetails(const MixerDetailsRequest& request,
                                   std::span<std::uint32_t> values) = 0;
    virtual bool SetControlDetails(const MixerDetailsRequest& request,
                                   std::span<const std::uint32_t> values) = 0;
};

// The system's mixer devices. Implementations: ALSA, Windows, and a fake for tests.
class MixerApi {
  public:
    virtual ~MixerApi() = default;

    // Number of mixer devices; 0 when the system has no usable one.
    virtual std::uint32_t DeviceCount() = 0;
    // Opens device deviceId; null when it cannot be opened.
    virtual std::unique_ptr<OpenMixerDevice> Open(std::uint32_t deviceId) = 0;
};

}  // namespace corvane
