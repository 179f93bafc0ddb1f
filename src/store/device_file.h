#pragma once

#include <filesystem>

#include "store/device_model.h"

namespace corvane {

// Reads a device description (device.xml) into a new device with its button
// template, FolderName empty, no profiles and CurrentProfile 0.
//
// Names are compared exactly. In "information" the later of two equal properties wins;
// "image" and "clientname" become the folder of the file (with its separator) followed
// by the text, where on Linux a "\" of the text also separates folders; "filtercapable"
// is true for "TRUE" in any letter case; "devicetype" is compared in upper case and an
// unknown word leaves the type as it was. The texts of the property elements are taken
// without the blanks and line breaks around them (as the DOM of the original did).
// Every "button" of every "buttons" element is appended in document order; a non-numeric
// id gives 0. Other nodes are skipped.
//
// Throws StoreError when the file cannot be read or parsed, its root element is not
// "device", or a "button" lacks "caption", "id" or "image".
TCVDevice ReadDeviceDescription(const std::filesystem::path& file);

}  // namespace corvane
