#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace corvane {

// Decodes the bytes of a JPEG file with libjpeg's decompression interface: grey,
// colour and CMYK pictures. A null image on failure, with the reason in error.
QImage DecodeJpeg(const QByteArray& data, QString& error);

}  // namespace corvane
