#include "store/button_picture_text.h"

#include "engine/integer.h"
#include "engine/text.h"

namespace corvane {
namespace {

constexpr std::string_view kRectanglePrefix = "rectangle|";

}  // namespace

std::string_view FileNamePart(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

ButtonPictureText ReadButtonPictureText(std::string_view image) {
    const std::string_view name = FileNamePart(image);
    if (!StartsWith(name, kRectanglePrefix)) {
        return {};
    }
    // Only the file-name part is split, so a "|" in the device folder's path cannot
    // shift the numbers.
    const auto number = [name](std::size_t field) { return ParseInteger(FieldAt(name, field), 0); };
    return {true, {number(1), number(2), number(3), number(4)}};
}

}  // namespace corvane
