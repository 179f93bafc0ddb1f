#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace corvane {

// Texts inside Corvane are UTF-8 bytes; these convert between them and paths, which
// each system keeps its own way (bytes on Linux, UTF-16 on Windows). A name that is
// not valid UTF-8 keeps its bytes on Linux.
std::string PathText(const std::filesystem::path& path);
std::filesystem::path TextPath(std::string_view text);

}  // namespace corvane
