#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "input_records.h"

namespace corvane::keyboard::windows {

// A keyboard or consumer-control device as Raw Input lists it.
struct ListedInputDevice {
    DeviceArrival device;   // handle, vendor, product, Raw Input device name
    bool consumer = false;  // a consumer-control device (HID usage page 0x0C, usage 1)
    std::string name;       // the product name the device gives, empty if none
};

// What Raw Input tells of one device; nothing when it is neither a keyboard nor a
// consumer-control device, or when it is gone. A keyboard's vendor and product come
// from its device name (Raw Input gives them for HID devices only).
std::optional<ListedInputDevice> DescribeRawInputDevice(HANDLE device);

// The keyboards and consumer-control devices plugged in now, for listing them to the
// user and for writing a device.xml.
std::vector<ListedInputDevice> ListRawInputDevices();

// A UTF-8 text of a wide one.
std::string Utf8(const std::wstring& text);

}  // namespace corvane::keyboard::windows
