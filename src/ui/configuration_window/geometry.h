#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

#include "store/button_picture_text.h"

namespace corvane {

// Where a picture shown centred and unscaled starts in an area: half the difference of
// the sizes, truncated toward zero, so negative when the picture is larger.
QPoint CentringOffset(QSize area, QSize picture);

// The pixels of the one-pixel frame, in area coordinates: the rectangle moved by the
// centring offset, its right and bottom exclusive, corners in any order. Nothing when
// the rectangle's right is 0 or when it encloses no pixel.
std::optional<QRect> FrameInArea(const ButtonRectangle& rectangle, QPoint offset);

}  // namespace corvane
