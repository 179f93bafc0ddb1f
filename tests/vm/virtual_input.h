#pragma once

#include <linux/input.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Kernel input devices for tests that run in the test guest: virtual devices made
// through uinput and the event nodes the kernel gives them.
namespace corvane::testing {

// True where the kernel offers uinput (the guest); the host's kernel does not.
bool UinputAvailable();

// A virtual device made through /dev/uinput, removed on destruction.
class VirtualDevice {
  public:
    // A device with the given key (or button) codes; fails the calling test through
    // an exception when uinput refuses.
    VirtualDevice(const std::string& name, const std::vector<int>& keyCodes);
    ~VirtualDevice();

    VirtualDevice(const VirtualDevice&) = delete;
    VirtualDevice& operator=(const VirtualDevice&) = delete;

    // Emits one event of the device; Sync ends a step with SYN_REPORT.
    void Emit(int type, int code, int value);
    void Sync() { Emit(EV_SYN, SYN_REPORT, 0); }

    // The device's event node, found through the name the kernel gave the device
    // (UI_GET_SYSNAME) and sysfs, never by number: other devices may come first.
    const std::filesystem::path& EventNode() const { return eventNode_; }

  private:
    int descriptor_ = -1;
    std::filesystem::path eventNode_;
};

// An open event node, read without blocking longer than asked.
class EventReader {
  public:
    explicit EventReader(const std::filesystem::path& node);
    ~EventReader();

    EventReader(const EventReader&) = delete;
    EventReader& operator=(const EventReader&) = delete;

    // Takes the device for this reader alone (EVIOCGRAB); false when refused.
    bool Grab();

    // The next event other than SYN_REPORT, or nothing when none arrives in time.
    std::optional<input_event> Next(std::chrono::milliseconds wait);

  private:
    int descriptor_ = -1;
};

}  // namespace corvane::testing
