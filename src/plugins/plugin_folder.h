#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Full paths of the entries of the folders whose names end with the ending of the
// system's dynamic libraries (HasDynamicLibraryEnding: ".so", ".dll"), of every kind
// (files, links, directories and the rest alike), sorted by name in natural order
// ("2.so" before "10.so"). The folders are given the installed one first: an entry of
// a later folder replaces the one of the same name in an earlier folder, so a user's
// plug-in stands in for the installed plug-in of that file name. A folder that is
// missing or cannot be read adds nothing; a listing that breaks off keeps the entries
// read until then.
std::vector<std::string> ListPluginLibraries(const std::vector<std::filesystem::path>& folders);

}  // namespace corvane
