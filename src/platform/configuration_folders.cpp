#include "platform/configuration_folders.h"

#include "platform/path_text.h"

namespace corvane {

namespace fs = std::filesystem;

ConfigurationFolders::ConfigurationFolders(const fs::path& programFolder)
    : installedDevices(programFolder / "Devices"),
      installedPlugins(programFolder / "Plugins"),
      savedDevices(installedDevices) {}

std::vector<fs::path> ConfigurationFolders::DeviceFolders() const {
    std::vector<fs::path> folders{installedDevices};
    if (!userDevices.empty() && userDevices != installedDevices) {
        folders.push_back(userDevices);
    }
    return folders;
}

std::vector<fs::path> ConfigurationFolders::PluginFolders() const {
    std::vector<fs::path> folders{installedPlugins};
    if (!userPlugins.empty() && userPlugins != installedPlugins) {
        folders.push_back(userPlugins);
    }
    return folders;
}

ConfigurationFolders ChooseConfigurationFolders(const fs::path& programFolder,
                                                const UserFolders& user,
                                                const WritableFolderTest& canWrite, Log& log) {
    ConfigurationFolders folders(programFolder);
    if (canWrite(programFolder)) {
        return folders;
    }
    if (user.configHome.empty()) {
        log.Write(PathText(programFolder) +
                  ": cannot be written and there is no home folder for the user's own "
                  "configuration; profiles are saved beside the program");
        return folders;
    }
    folders.userDevices = user.configHome / kUserFolderName / "Devices";
    folders.savedDevices = folders.userDevices;
    if (!user.dataHome.empty()) {
        folders.userPlugins = user.dataHome / kUserFolderName / "Plugins";
    }
    return folders;
}

}  // namespace corvane
