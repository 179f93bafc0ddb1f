#include "platform/path_text.h"

namespace corvane {

// Windows paths are UTF-16; the narrow string() of a path would use the ANSI code page
// and lose every character outside it.
std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path TextPath(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace corvane
