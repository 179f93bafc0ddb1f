#include "platform/path_text.h"

namespace corvane {

// Linux paths are bytes, taken as they are: a name that is not valid UTF-8 still
// reaches the same file.
std::string PathText(const std::filesystem::path& path) {
    return path.string();
}

std::filesystem::path TextPath(std::string_view text) {
    return std::filesystem::path(text);
}

}  // namespace corvane
