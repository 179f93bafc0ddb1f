#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::keyboard {

// What the Windows layer sees, as plain records: the driver's core decides on these
// alone, so that it runs and is tested on any system.

// A device as Raw Input names it: the handle Windows gives it while it is plugged in.
using DeviceHandle = std::uintptr_t;

// One call of the low-level keyboard hook (KBDLLHOOKSTRUCT).
struct HookCall {
    std::uint32_t virtualKey = 0;
    std::uint32_t scanCode = 0;
    bool down = true;       // WM_KEYDOWN or WM_SYSKEYDOWN
    bool injected = false;  // LLKHF_INJECTED
    std::uintptr_t extraInfo = 0;
    std::uint32_t time = 0;  // the event's time stamp, milliseconds
};

// One keyboard record of Raw Input (RAWKEYBOARD with its header's device).
struct RawKey {
    DeviceHandle device = 0;
    std::uint32_t virtualKey = 0;
    std::uint32_t makeCode = 0;
    bool down = true;  // RI_KEY_BREAK clear
    std::uintptr_t extraInfo = 0;
    std::uint32_t time = 0;  // the WM_INPUT message's time, milliseconds
};

// One input report of a consumer-control device (HID usage page 0x0C): the usages
// that are active in it, that is the buttons held down at the moment of the report.
struct ConsumerReport {
    DeviceHandle device = 0;
    std::vector<std::uint16_t> usages;
};

// A keyboard or consumer-control device that Raw Input lists or that was plugged in.
struct DeviceArrival {
    DeviceHandle device = 0;
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    std::string path;  // the Raw Input device name ("\\?\HID#VID_046D&PID_C52B&...")
};

// A device that was unplugged.
struct DeviceRemoval {
    DeviceHandle device = 0;
};

}  // namespace corvane::keyboard
