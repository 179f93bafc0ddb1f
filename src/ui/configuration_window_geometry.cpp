#include "ui/configuration_window_geometry.h"

#include <algorithm>

#include "engine/integer.h"
#include "engine/text.h"

namespace corvane {
namespace {

constexpr std::string_view kRectanglePrefix = "rectangle|";

// Frame corners far outside any screen are held here, so that moving them by the
// centring offset cannot overflow; the painter clips the frame to the area anyway.
constexpr std::int64_t kCoordinateLimit = 1 << 28;

int Moved(std::int32_t coordinate, int offset) {
    const std::int64_t moved = std::int64_t{coordinate} + offset;
    return static_cast<int>(std::clamp(moved, -kCoordinateLimit, kCoordinateLimit));
}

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

QPoint CentringOffset(QSize area, QSize picture) {
    return {(area.width() - picture.width()) / 2, (area.height() - picture.height()) / 2};
}

std::optional<QRect> FrameInArea(const ButtonRectangle& rectangle, QPoint offset) {
    if (rectangle.right == 0) {
        return std::nullopt;
    }
    const int left = Moved(std::min(rectangle.left, rectangle.right), offset.x());
    const int right = Moved(std::max(rectangle.left, rectangle.right), offset.x());
    const int top = Moved(std::min(rectangle.top, rectangle.bottom), offset.y());
    const int bottom = Moved(std::max(rectangle.top, rectangle.bottom), offset.y());
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace corvane
