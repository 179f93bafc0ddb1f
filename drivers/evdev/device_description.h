#pragma once

#include <string>

#include "device_match.h"
#include "input_device.h"

namespace corvane::evdev {

// A device.xml for an input device, served by evdev.so beside it: the device's name,
// the match that finds it again, and one button per key and button code the device
// declares (captioned with the kernel's name, KEY_VOLUMEUP), plus the wheel steps when
// it has wheels. Each button's picture is an empty rectangle, to be placed in the
// configuration window.
std::string DeviceDescriptionFor(const InputDevice& device, const DeviceMatch& match);

}  // namespace corvane::evdev
