#include "plugins/plugin_folder.h"

#include <map>
#include <system_error>

#include "engine/natural_order.h"
#include "engine/text.h"

namespace corvane {

std::vector<std::string> ListPluginLibraries(const std::vector<std::filesystem::path>& folders) {
    std::map<std::string, std::filesystem::path> folderOfName;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            std::string name = entry->path().filename().string();
            if (EndsWith(name, kPluginLibraryEnding)) {
                folderOfName.insert_or_assign(std::move(name), folder);
            }
        }
    }
    std::vector<std::string> names;
    names.reserve(folderOfName.size());
    for (const auto& [name, folder] : folderOfName) {
        names.push_back(name);
    }
    SortNatural(names);

    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names) {
        paths.push_back((folderOfName.at(name) / name).string());
    }
    return paths;
}

}  // namespace corvane
