#pragma once

#include <linux/input.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "device_match.h"

struct libevdev;
struct libevdev_uinput;

namespace corvane::evdev {

// An open evdev device (/dev/input/eventN), read through libevdev, which keeps the
// device's state and recovers from events the kernel had to drop.
class InputDevice {
  public:
    // The device, or null with errno's value in `error`.
    static std::unique_ptr<InputDevice> Open(const std::filesystem::path& node, int& error);
    ~InputDevice();

    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    const DeviceIdentity& Identity() const { return identity_; }
    int Descriptor() const { return descriptor_; }

    enum class Read { Event, Empty, Gone };
    // The next event, Empty when none is waiting, Gone when the device went away.
    Read Next(input_event& event);

    // Takes the device from every other reader (EVIOCGRAB), or gives it back.
    bool Grab(bool take);

    // Whether any key or button of the device is down, as the kernel knows it now.
    bool AnyKeyDown() const;

    // The key and button codes the device declares, and whether it has a wheel.
    std::vector<int> KeyCodes() const;
    bool HasRelative(int code) const;

    libevdev* Handle() const { return device_; }

  private:
    InputDevice(int descriptor, libevdev* device, DeviceIdentity identity)
        : descriptor_(descriptor), device_(device), identity_(std::move(identity)) {}

    int descriptor_;
    libevdev* device_;
    DeviceIdentity identity_;
    bool syncing_ = false;
};

// A uinput copy of a device (same capabilities and ids, the name with a suffix),
// through which the rest of the system sees what a grab keeps from it. It has no
// auto-repeat of its own: the device's repeats are handed on as they come.
class CloneDevice {
  public:
    // The clone, or null with errno's value in `error`.
    static std::unique_ptr<CloneDevice> Create(const InputDevice& source, int& error);
    ~CloneDevice();

    CloneDevice(const CloneDevice&) = delete;
    CloneDevice& operator=(const CloneDevice&) = delete;

    // Hands the events on in one write; the kernel stamps their times.
    void Emit(const std::vector<input_event>& events);

  private:
    explicit CloneDevice(libevdev_uinput* device) : device_(device) {}

    libevdev_uinput* device_;
};

inline constexpr const char* kCloneSuffix = " (Corvane)";

// Devices that Corvane itself makes: the clones above and the virtual keyboard and
// mouse of its keyboard and mouse actions. Serving one would feed Corvane's own
// output back to it, so they are never matched.
bool IsCorvanesOwn(const DeviceIdentity& identity);

// Every event node of /dev/input in natural order (event2 before event10), with
// whoever could be opened; nodes that cannot be opened are listed with the error.
struct ListedDevice {
    DeviceIdentity identity;
    int openError = 0;
    std::vector<std::filesystem::path> links;  // /dev/input/by-id and by-path names
};
std::vector<ListedDevice> ListInputDevices(const std::filesystem::path& folder = "/dev/input");

}  // namespace corvane::evdev
