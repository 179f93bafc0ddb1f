#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "store/save.h"

namespace corvane {

// Setting aside the profile files that a save does not write, so that discovery does not
// load them again: "<name>" becomes "<name>.bak".

// The names of the profile files ("*.xml", see ListProfileFiles) of the profiles folder
// that are not in `keep`, in natural order. A folder that cannot be listed adds a warning
// to the summary and gives none.
std::vector<std::string> OtherProfileFiles(const std::filesystem::path& folder,
                                           const std::set<std::string>& keep, SaveSummary& summary);

// "<file>.bak", the name a file is set aside under.
std::filesystem::path SetAsideFileFor(const std::filesystem::path& file);

// Renames <folder>/<name> to SetAsideFileFor it, replacing an older backup of that name,
// and removes the numbered copies "<name>.<k>.bak" that earlier versions made, so a
// folder never holds more than one backup of a name. Best effort: a file that cannot be
// set aside, and each old copy that cannot be removed, adds one warning naming it and the
// reason. A file set aside is added to summary.setAside.
void SetAsideProfile(const std::filesystem::path& folder, const std::string& name,
                     SaveSummary& summary);

}  // namespace corvane
