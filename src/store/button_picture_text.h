#pragma once

#include <cstdint>
#include <string_view>

namespace corvane {

// The frame drawn on the device picture around the chosen button, in picture pixels.
// All four 0 means no frame.
struct ButtonRectangle {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const ButtonRectangle&, const ButtonRectangle&) = default;
};

// What a button's Image holds after the device folder: a picture file, or a rectangle
// text "rectangle|left|top|right|bottom" that frames the button on the device picture.
struct ButtonPictureText {
    bool isRectangle = false;
    ButtonRectangle rectangle;  // all 0 unless isRectangle
};

// The file-name part of a path: what follows its last "/" or "\".
std::string_view FileNamePart(std::string_view path);

// Reads the file-name part of a button's Image. The prefix "rectangle|" is compared with
// letter case; each of the four numbers that follow is 0 when missing or not a number.
ButtonPictureText ReadButtonPictureText(std::string_view image);

}  // namespace corvane
