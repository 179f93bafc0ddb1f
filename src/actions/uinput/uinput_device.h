#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "actions/uinput/kernel_event.h"

namespace corvane::uinput {

// What a virtual device made through uinput can send.
struct DeviceShape {
    std::string name;
    std::span<const std::uint16_t> keys;          // EV_KEY codes, keys and buttons
    std::span<const std::uint16_t> relativeAxes;  // EV_REL codes
};

// A virtual input device made through the kernel's uinput, on a bus of its own
// (BUS_VIRTUAL); the kernel removes it when this object goes. Not synchronised: its
// owner serialises every use.
class UinputDevice final : public KernelEventWriter {
  public:
    // Makes the device through the uinput node (normally /dev/uinput). Nothing when
    // the node cannot be opened or refuses the device; error then says why, with the
    // system's reason ("/dev/uinput: Permission denied").
    static std::unique_ptr<UinputDevice> Create(const std::filesystem::path& node,
                                                const DeviceShape& shape, std::string& error);

    ~UinputDevice() override;
    UinputDevice(const UinputDevice&) = delete;
    UinputDevice& operator=(const UinputDevice&) = delete;

    int Write(std::span<const KernelEvent> events) override;

  private:
    explicit UinputDevice(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};

}  // namespace corvane::uinput
