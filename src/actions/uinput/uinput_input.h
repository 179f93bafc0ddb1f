#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "actions/input_synthesis.h"
#include "actions/uinput/kernel_event.h"

namespace corvane {

class Log;

namespace uinput {

// The name of the virtual keyboard and mouse; it is how the device is found among
// the system's input devices.
inline constexpr std::string_view kVirtualInputName = "Corvane virtual input";

// Keyboard and mouse actions as events of one virtual keyboard and mouse made
// through the kernel's uinput, so they reach every program on every desktop (X11,
// Wayland) and on the console. Each key, button or wheel event is its own step,
// ended by SYN_REPORT; one action's steps go to the kernel in one write.
//
// Keys and buttons that an action pressed and no action has released yet are
// released when this object goes (or on ReleaseHeldKeys), so that none stays down
// after Corvane ends.
//
// Without a device every action does nothing. Every member may be called from any
// thread; the calls are serialised.
class UinputInput final : public InputSynthesis {
  public:
    // Sends through device; null: every action does nothing. Failed writes are told
    // to log, the first one only.
    UinputInput(std::unique_ptr<KernelEventWriter> device, Log& log);
    ~UinputInput() override;

    UinputInput(const UinputInput&) = delete;
    UinputInput& operator=(const UinputInput&) = delete;

    // True when there is a device to send through.
    bool Available() const { return device_ != nullptr; }

    void SendKeyboardEvent(std::uint8_t key, bool alt, bool ctrl, bool shift, bool win,
                           std::int32_t choice) override;
    void SendMouseEvent(std::string_view command) override;

    // Releases every key and button that is down through this object, the last
    // pressed first.
    void ReleaseHeldKeys();

  private:
    // Writes the steps, each followed by SYN_REPORT, and notes what is now down.
    void SendSteps(const std::vector<KernelEvent>& steps);

    std::mutex mutex_;
    std::unique_ptr<KernelEventWriter> device_;
    Log& log_;
    std::vector<std::uint16_t> held_;  // key and button codes down, in the order pressed
    bool writeFailureTold_ = false;
};

// Makes the virtual keyboard and mouse through the uinput node. When it cannot be
// made (no uinput, or no right to use it), says so once to log, naming the udev rule
// that comes with Corvane and the group "input", and gives an object whose actions do
// nothing.
std::unique_ptr<UinputInput> OpenUinputInput(Log& log,
                                             const std::filesystem::path& node = "/dev/uinput");

}  // namespace uinput
}  // namespace corvane
