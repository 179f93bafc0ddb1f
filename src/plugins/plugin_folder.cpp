#include "plugins/plugin_folder.h"

#include <map>
#include <system_error>

#include "engine/natural_order.h"
#include "platform/dynamic_library.h"
#include "platform/path_text.h"

namespace corvane {

std::vector<std::string> ListPluginLibraries(const std::vector<std::filesystem::path>& folders) {
    std::map<std::string, std::filesystem::path> folderOfName;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            std::string name = PathText(entry->path().filename());
            if (HasDynamicLibraryEnding(name)) {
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
        paths.push_back(PathText(folderOfName.at(name) / TextPath(name)));
    }
    return paths;
}

}  // namespace corvane
