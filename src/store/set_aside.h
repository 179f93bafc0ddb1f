#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "store/save.h"

namespace corvane {

// Sets aside every profile file ("*.xml", see ListProfileFiles) of the profiles folder
// whose name is not in `keep`, so that discovery does not load it again: "<name>" is
// renamed "<name>.bak", replacing an older "<name>.bak", and the numbered copies
// "<name>.<k>.bak" that earlier versions made are removed, so a folder never holds more
// than one backup of a name. Best effort: each file that cannot be set aside, and each
// old copy that cannot be removed, adds one warning naming it and the reason, and the
// others go on. Renamed files are added to summary.setAside.
void SetAsideOtherProfiles(const std::filesystem::path& folder, const std::set<std::string>& keep,
                           SaveSummary& summary);

}  // namespace corvane
