#include "plugins/plugin_folder.h"

#include <algorithm>
#include <system_error>

#include "engine/natural_order.h"
#include "engine/text.h"

namespace corvane {

std::vector<std::string> ListPluginLibraries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (EndsWith(name, kPluginLibraryEnding)) {
            names.push_back(std::move(name));
        }
    }
    SortNatural(names);

    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names) {
        paths.push_back((folder / name).string());
    }
    return paths;
}

}  // namespace corvane
