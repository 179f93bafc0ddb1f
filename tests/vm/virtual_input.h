#pragma once

#include <linux/input.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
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
    // A device with the given key (or button) codes and relative axes; throws when
    // uinput refuses.
    VirtualDevice(const std::string& name, const std::vector<int>& keyCodes,
                  const std::vector<int>& relativeAxes = {});
    ~VirtualDevice();

    VirtualDevice(const VirtualDevice&) = delete;
    VirtualDevice& operator=(const VirtualDevice&) = delete;

    // Emits one event of the device; Sync ends a step with SYN_REPORT.
    void Emit(int type, int code, int value);
    void Sync() { Emit(EV_SYN, SYN_REPORT, 0); }
    // Emits the events in one write, as a relay hands on what it read.
    void EmitAll(std::span<const input_event> events);

    // The device's event node, found through the name the kernel gave the device
    // (UI_GET_SYSNAME) and sysfs, never by number: other devices may come first.
    const std::filesystem::path& EventNode() const { return eventNode_; }

  private:
    int descriptor_ = -1;
    std::filesystem::path eventNode_;
};

// The event node of the device with this name, once it appears within `wait`.
std::optional<std::filesystem::path> FindEventNodeByName(const std::string& name,
                                                         std::chrono::milliseconds wait);

// True when another reader holds the device's grab.
bool GrabbedByAnother(const std::filesystem::path& node);

// An open event node, read without blocking longer than asked.
class EventReader {
  public:
    explicit EventReader(const std::filesystem::path& node);
    ~EventReader();

    EventReader(const EventReader&) = delete;
    EventReader& operator=(const EventReader&) = delete;

    // Takes the device for this reader alone (EVIOCGRAB); false when refused.
    bool Grab();

    // The next event other than SYN_REPORT, or nothing when none arrives in time or
    // the device is gone (the kernel then drops what it had queued for the reader).
    std::optional<input_event> Next(std::chrono::milliseconds wait);

  private:
    int descriptor_ = -1;
};

}  // namespace corvane::testing
