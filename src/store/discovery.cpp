#include "store/discovery.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/natural_order.h"
#include "store/device_file.h"
#include "store/distinct_folders.h"
#include "store/paths.h"
#include "store/profile_file.h"
#include "store/store_error.h"
#include "store/text_pool.h"
#include "store/written_profile_reader.h"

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

// Loads the profile files of one profiles folder into the device.
void LoadProfileFiles(const fs::path& folder, const std::vector<std::string>& names,
                      TCVDevice& device, TextPool& texts, ProfileReadBuffers& buffers, Log& log) {
    device.Profiles.reserve(device.Profiles.size() + names.size());
    for (const std::string& name : names) {
        const fs::path file = folder / TextPath(name);
        TCVProfile& profile = AppendEmptyProfile(device);
        SeedProfileButtons(device, profile);
        std::string reason;
        try {
            std::string failure;
            if (!ReadProfileFile(file, profile, &failure, &texts, &buffers)) {
                reason = PathText(file) + ": " + failure;
                log.Write(reason +
                          "; loaded as a profile with an empty caption, and the file is kept "
                          "as it is unless the profile is edited");
            }
        } catch (const StoreError& e) {
            reason = e.what();
            log.Write(reason +
                      "; the profile keeps what was read before, and the file is kept as it is "
                      "unless the profile is edited");
        }
        if (!reason.empty()) {
            profile.LoadFailure = std::make_shared<const ProfileLoadFailure>(
                ProfileLoadFailure{file, std::move(reason), profile.Caption, profile.Buttons});
        }
    }
}

void LoadDeviceProfiles(const std::vector<fs::path>& layers, TCVDevice& device, TextPool& texts,
                        ProfileReadBuffers& buffers, Log& log) {
    // The user's folder first: the first profiles folder that holds a profile counts.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const fs::path folder = ProfilesFolderIn(*layer, device.FolderName);
        std::error_code error;
        const std::vector<std::string> names = ListProfileFiles(folder, error);
        if (error) {
            log.Write(PathText(folder) + ": cannot be listed (" + error.message() + ")");
        }
        if (!names.empty()) {
            LoadProfileFiles(folder, names, device, texts, buffers, log);
            break;
        }
    }
    if (device.Profiles.empty()) {
        TCVProfile& profile = AppendEmptyProfile(device);
        SeedProfileButtons(device, profile);
        profile.Caption = kDefaultProfileCaption;
    }
}

// The device folder names of every Devices folder, each once, in natural order.
std::vector<std::string> DeviceFolderNames(const std::vector<fs::path>& layers, Log& log) {
    std::vector<std::string> all;
    for (const fs::path& devices : layers) {
        std::error_code error;
        std::vector<std::string> names = ListEntries(devices, EntryKind::Folder, AnyName, error);
        if (error) {
            log.Write(PathText(devices) + ": cannot be listed (" + error.message() + ")");
        }
        all.insert(all.end(), std::make_move_iterator(names.begin()),
                   std::make_move_iterator(names.end()));
    }
    SortNatural(all);
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

// The device.xml of the device folder name in the last Devices folder that holds one as
// a regular file; empty when none does.
fs::path DescriptionFile(const std::vector<fs::path>& layers, const std::string& name) {
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        fs::path file = DeviceFolderIn(*layer, name) / TextPath(kDeviceFileName);
        std::error_code ignored;
        if (fs::is_regular_file(file, ignored)) {
            return file;
        }
    }
    return {};
}

// The device folders already seen in one Devices folder, with their names.
struct SeenFolders {
    DistinctFolders folders;
    std::vector<std::string> names;
};

// False, with a message, when the device folder name leads, in one of the Devices
// folders, to a folder already seen there under another name; else records it.
bool IsNewDeviceFolder(const std::vector<fs::path>& layers, std::vector<SeenFolders>& seen,
                       const std::string& name, Log& log) {
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        const fs::path folder = DeviceFolderIn(layers[layer], name);
        std::error_code ignored;
        if (!fs::is_directory(folder, ignored)) {
            continue;
        }
        if (const auto first = seen[layer].folders.Add(folder)) {
            const std::string& firstName = seen[layer].names[*first];
            log.Write(PathText(folder) + ": is the same folder as \"" + firstName +
                      "\"; the device is read from \"" + firstName + "\" only");
            return false;
        }
        seen[layer].names.push_back(name);
    }
    return true;
}

}  // namespace

std::vector<std::string> ListProfileFiles(const fs::path& folder, std::error_code& error) {
    return ListEntries(folder, EntryKind::RegularFile, ProfileName, error);
}

void DiscoverDevices(const ConfigurationFolders& folders, TArrayOfCVDevice& catalogue, Log& log) {
    const std::vector<fs::path> layers = folders.DeviceFolders();
    // A device folder reached again under another name (a link to it) would be loaded
    // twice, and a save would write its profiles twice: only the first name counts.
    std::vector<SeenFolders> seen(layers.size());
    for (const std::string& name : DeviceFolderNames(layers, log)) {
        const fs::path file = DescriptionFile(layers, name);
        if (file.empty()) {
            continue;  // not a device
        }
        if (!IsNewDeviceFolder(layers, seen, name, log)) {
            continue;
        }
        try {
            TCVDevice device = ReadDeviceDescription(file);
            device.FolderName = name;
            device.CurrentProfile = 0;
            catalogue.push_back(std::move(device));
        } catch (const StoreError& e) {
            log.Write(std::string(e.what()) + "; the device is skipped");
        }
    }
}

void LoadProfiles(const ConfigurationFolders& folders, TArrayOfCVDevice& catalogue, Log& log) {
    const std::vector<fs::path> layers = folders.DeviceFolders();
    TextPool texts;  // the texts of every profile, each held once
    ProfileReadBuffers buffers;
    for (TCVDevice& device : catalogue) {
        LoadDeviceProfiles(layers, device, texts, buffers, log);
    }
}

TArrayOfCVDevice LoadCatalogue(const ConfigurationFolders& folders, Log& log) {
    TArrayOfCVDevice catalogue;
    DiscoverDevices(folders, catalogue, log);
    LoadProfiles(folders, catalogue, log);
    return catalogue;
}

}  // namespace corvane
