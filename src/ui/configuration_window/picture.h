#pragma once

#include <QImage>
#include <QString>
#include <filesystem>

namespace corvane {

// A device or button picture as the configuration window shows it, or why it cannot be.
struct LoadedPicture {
    QImage image;   // null when the picture cannot be shown
    QString error;  // "Cannot show the picture <file>: <reason>", empty on success
};

// Loads a picture file, recognised by its extension in any letter case: Windows
// bitmaps ("bmp", the colour of the bottom-left pixel turned transparent), icons
// ("ico"), PNG ("png") and JPEG ("jpg", "jpeg", decoded with libjpeg). Metafiles
// ("emf", "wmf") cannot be shown on this system and are reported like any other
// unreadable picture.
LoadedPicture LoadPicture(const std::filesystem::path& file);

// Makes every pixel of the colour of the bottom-left pixel transparent.
QImage WithBottomLeftColourTransparent(const QImage& image);

}  // namespace corvane
