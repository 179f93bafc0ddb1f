#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace corvane {

// Decodes the bytes of a JPEG file: grey, colour and CMYK pictures, with libjpeg on
// Linux (configuration_window_jpeg_libjpeg.cpp) and Qt's own JPEG reader on Windows
// (configuration_window_jpeg_qt.cpp). A null image on failure, with the reason in error.
QImage DecodeJpeg(const QByteArray& data, QString& error);

}  // namespace corvane
