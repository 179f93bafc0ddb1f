#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The file name ending that marks a plug-in library.
inline constexpr std::string_view kPluginLibraryEnding = ".so";

// Full paths of the entries of folder whose names end with ".so", of every kind
// (files, links, directories and the rest alike), sorted by name in natural order
// ("2.so" before "10.so"). Empty when the folder is missing or cannot be read; a
// listing that breaks off keeps the entries read until then.
std::vector<std::string> ListPluginLibraries(const std::filesystem::path& folder);

}  // namespace corvane
