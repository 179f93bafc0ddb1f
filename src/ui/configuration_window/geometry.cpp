#include "ui/configuration_window/geometry.h"

#include <algorithm>

namespace corvane {
namespace {

// Frame corners far outside any screen are held here, so that moving them by the
// centring offset cannot overflow; the painter clips the frame to the area anyway.
constexpr std::int64_t kCoordinateLimit = 1 << 28;

int Moved(std::int32_t coordinate, int offset) {
    const std::int64_t moved = std::int64_t{coordinate} + offset;
    return static_cast<int>(std::clamp(moved, -kCoordinateLimit, kCoordinateLimit));
}

}  // namespace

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
