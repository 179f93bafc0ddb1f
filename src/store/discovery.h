#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/configuration_folders.h"
#include "platform/log.h"
#include "store/device_model.h"

namespace corvane {

// Device discovery and profile loading from the Devices folders of the configuration
// (see ConfigurationFolders): the installed one and, for an installed copy, the user's,
// laid over each other by device folder name. Listings are sorted in natural order
// (NaturalLess), so the order of devices and profiles, and so the profile that is active
// after start-up, do not depend on the file system. Problems that the user should hear
// of go to `log`, one line each naming the file and the reason. Nothing here stops
// because of one bad file.
//
// A device is a folder name found in any of the Devices folders (links to folders
// included) for which one of them holds a regular file <name>/device.xml. Where several
// do, the later folder's (the user's) description counts, and the device picture and
// driver library are found beside it; a user's device folder without its own
// device.xml takes them from the installed folder of that name. The model keeps them as
// full paths, so nothing else needs to know which folder they came from. Profiles are
// always saved to the user's folder (ConfigurationFolders::savedDevices).

// Appends one device to the catalogue for every device folder name, in natural order,
// with FolderName set and CurrentProfile 0. A folder reached under several names within
// one Devices folder (a link to another device folder) is one device, named by the
// first of those names in natural order; each other name is skipped with a message. A
// device.xml that cannot be read (not XML, no "device" root, a "button" without one of
// its attributes) skips that device with a message; the others load, and the catalogue
// never holds an empty slot. No Devices folder gives no device.
void DiscoverDevices(const ConfigurationFolders& folders, TArrayOfCVDevice& catalogue, Log& log);

// Gives every device of the catalogue its profiles: one per regular file named "*.xml"
// in the profiles folder <Devices>/<folder>/profiles of the last Devices folder (the
// user's before the installed one) whose profiles folder holds such a file, each
// appended, seeded from the template and read with ReadProfileFile. So a device keeps
// its installed profiles until the user first saves it, and a profiles folder left
// empty (a first save that failed) hides nothing. A file that is not a profile file
// gives a profile with an empty caption; a file that raises an error while it is read
// keeps what was read before; both with a message and the profile's LoadFailure set (so
// that saving keeps the file), and loading goes on with the next file. A device left without
// profiles gets one seeded profile named "Default". CurrentProfile stays 0.
void LoadProfiles(const ConfigurationFolders& folders, TArrayOfCVDevice& catalogue, Log& log);

// DiscoverDevices then LoadProfiles into a new catalogue.
TArrayOfCVDevice LoadCatalogue(const ConfigurationFolders& folders, Log& log);

// The names of the regular files named "*.xml" in the folder, in natural order. A
// missing folder gives no names and no error.
std::vector<std::string> ListProfileFiles(const std::filesystem::path& folder,
                                          std::error_code& error);

inline constexpr const char* kDefaultProfileCaption = "Default";

}  // namespace corvane
