#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "device_choice.h"

namespace corvane::keyboard {

// Which device `corvane --new-device` is for, written as one text: comma-separated
// parts "vendor=046d", "product=c52b" (hexadecimal, as Device Manager shows them in
// VID_046D&PID_C52B) and "path=..." (an instance path or a Raw Input device name; as
// the last part, it may hold commas). Nothing, with a reason, when the text is not
// such a choice or chooses nothing.
std::optional<DeviceChoice> ParseDeviceChoiceText(std::string_view text, std::string& error);

// A device.xml served by keyboard.dll beside it: the device's name, the choice that
// finds it again, and its buttons. Raw Input does not tell which keys a keyboard has:
// a keyboard gets the keys that remote controls and extra-key keyboards send (the
// browser, volume, media and launch keys, F13 to F24); a consumer-control device gets
// the usages of those same functions. Each button's picture is an empty rectangle, to
// be placed in the configuration window.
std::string DeviceDescriptionFor(const std::string& name, bool consumer,
                                 const DeviceChoice& choice);

}  // namespace corvane::keyboard
