#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log.h"
#include "store/device_model.h"

namespace corvane {

// Device discovery and profile loading below the base folder (the folder of
// the executable, passed in by the runtime). Listings are sorted in natural order
// (NaturalLess), so the order of devices and profiles, and so the profile that is active
// after start-up, do not depend on the file system. Problems that the user should hear
// of go to `log`, one line each naming the file and the reason. Nothing here stops because of one
// bad file.

// Appends one device to the catalogue for every folder <base>/Devices/<folder> (links to
// folders included) that holds a regular file device.xml, with FolderName set and
// CurrentProfile 0. A folder reached under several names (a link to another device
// folder) is one device, named by the first of those names in natural order; each
// other name is skipped with a message. A device.xml that cannot be read (not XML, no "device"
// root, a "button" without one of its attributes) skips that device with a message; the others
// load, and the catalogue never holds an empty slot. No Devices folder gives no device.
void DiscoverDevices(const std::filesystem::path& base, TArrayOfCVDevice& catalogue, Log& log);

// Gives every device of the catalogue its profiles: one per regular file named "*.xml"
// in <base>/Devices/<folder>/profiles, each appended, seeded from the template and read
// with ReadProfileFile. A file that is not a profile file gives a profile with an empty
// caption; a file that raises an error while it is read keeps what was read before;
// both with a message, and loading goes on with the next file. A device left without
// profiles gets one seeded profile named "Default". CurrentProfile stays 0.
void LoadProfiles(const std::filesystem::path& base, TArrayOfCVDevice& catalogue, Log& log);

// DiscoverDevices then LoadProfiles into a new catalogue.
TArrayOfCVDevice LoadCatalogue(const std::filesystem::path& base, Log& log);

// The names of the regular files named "*.xml" in the folder, in natural order. A
// missing folder gives no names and no error.
std::vector<std::string> ListProfileFiles(const std::filesystem::path& folder,
                                          std::error_code& error);

inline constexpr const char* kDefaultProfileCaption = "Default";

}  // namespace corvane
