#include "store/discovery.h"

#include <string_view>
#include <utility>

#include "engine/natural_order.h"
#include "store/device_file.h"
#include "store/distinct_folders.h"
#include "store/paths.h"
#include "store/profile_file.h"
#include "store/store_error.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

enum class EntryKind { Folder, RegularFile };

// The names of the entries of the folder of the given kind (links followed), in natural
// order. A missing folder is no error.
std::vector<std::string> ListEntries(const fs::path& folder, EntryKind kind,
                                     bool (*accept)(std::string_view), std::error_code& error) {
    std::vector<std::string> names;
    error.clear();
    fs::directory_iterator entry(folder, error);
    if (error) {
        if (error == std::errc::no_such_file_or_directory) {
            error.clear();
        }
        return names;
    }
    for (; entry != fs::directory_iterator(); entry.increment(error)) {
        std::string name = PathText(entry->path().filename());
        if (!accept(name)) {
            continue;
        }
        std::error_code ignored;  // an entry that vanished or is a broken link: skipped
        const bool wanted = kind == EntryKind::Folder ? entry->is_directory(ignored)
                                                      : entry->is_regular_file(ignored);
        if (wanted) {
            names.push_back(std::move(name));
        }
    }
    SortNatural(names);
    return names;
}

bool AnyName(std::string_view /*name*/) {
    return true;
}

bool ProfileName(std::string_view name) {
    return IsProfileFileName(name);
}

void LoadDeviceProfiles(const fs::path& base, TCVDevice& device, Log& log) {
    const fs::path folder = ProfilesFolder(base, device.FolderName);
    std::error_code error;
    const std::vector<std::string> names = ListProfileFiles(folder, error);
    if (error) {
        log.Write(PathText(folder) + ": cannot be listed (" + error.message() + ")");
    }
    for (const std::string& name : names) {
        const fs::path file = folder / TextPath(name);
        TCVProfile& profile = AppendEmptyProfile(device);
        SeedProfileButtons(device, profile);
        try {
            std::string failure;
            if (!ReadProfileFile(file, profile, &failure)) {
                log.Write(PathText(file) + ": " + failure +
                          "; loaded as a profile with an empty caption");
            }
        } catch (const StoreError& e) {
            log.Write(std::string(e.what()) + "; the profile keeps what was read before");
        }
    }
    if (device.Profiles.empty()) {
        TCVProfile& profile = AppendEmptyProfile(device);
        SeedProfileButtons(device, profile);
        profile.Caption = kDefaultProfileCaption;
    }
}

}  // namespace

std::vector<std::string> ListProfileFiles(const fs::path& folder, std::error_code& error) {
    return ListEntries(folder, EntryKind::RegularFile, ProfileName, error);
}

void DiscoverDevices(const fs::path& base, TArrayOfCVDevice& catalogue, Log& log) {
    const fs::path devices = DevicesFolder(base);
    std::error_code error;
    const std::vector<std::string> folders =
        ListEntries(devices, EntryKind::Folder, AnyName, error);
    if (error) {
        log.Write(PathText(devices) + ": cannot be listed (" + error.message() + ")");
    }
    // A device folder reached again under another name (a link to it) would be loaded
    // twice, and a save would write its profiles twice: only the first name counts.
    DistinctFolders deviceFolders;
    std::vector<std::string> deviceNames;
    for (const std::string& folder : folders) {
        const fs::path deviceFolder = DeviceFolder(base, folder);
        const fs::path file = deviceFolder / TextPath(kDeviceFileName);
        std::error_code ignored;
        if (!fs::is_regular_file(file, ignored)) {
            continue;  // not a device
        }
        if (const auto first = deviceFolders.Add(deviceFolder)) {
            log.Write(PathText(deviceFolder) + ": is the same folder as \"" + deviceNames[*first] +
                      "\"; the device is read from \"" + deviceNames[*first] + "\" only");
            continue;
        }
        deviceNames.push_back(folder);
        try {
            TCVDevice device = ReadDeviceDescription(file);
            device.FolderName = folder;
            device.CurrentProfile = 0;
            catalogue.push_back(std::move(device));
        } catch (const StoreError& e) {
            log.Write(std::string(e.what()) + "; the device is skipped");
        }
    }
}

void LoadProfiles(const fs::path& base, TArrayOfCVDevice& catalogue, Log& log) {
    for (TCVDevice& device : catalogue) {
        LoadDeviceProfiles(base, device, log);
    }
}

TArrayOfCVDevice LoadCatalogue(const fs::path& base, Log& log) {
    TArrayOfCVDevice catalogue;
    DiscoverDevices(base, catalogue, log);
    LoadProfiles(base, catalogue, log);
    return catalogue;
}

}  // namespace corvane
