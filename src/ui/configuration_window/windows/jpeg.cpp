// Decodes JPEG pictures with Qt's own JPEG reader, for the systems whose Qt has it
// built in (the static Qt of the Windows build, with its bundled libjpeg).
#include <QBuffer>
#include <QImageReader>

#include "ui/configuration_window/jpeg.h"

namespace corvane {

QImage DecodeJpeg(const QByteArray& data, QString& error) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // Qt's readers refuse pictures whose decoded pixels would take more than their
    // allocation limit (256 MB) before taking any memory for them.
    QImageReader reader(&buffer, "jpeg");
    QImage image = reader.read();
    if (image.isNull()) {
        error = QStringLiteral("not a readable JPEG picture (%1)").arg(reader.errorString());
        return {};
    }
    // Grey pictures stay grey; everything else is shown as 24-bit colour, as libjpeg's
    // decoding gives it on the other systems.
    if (image.format() != QImage::Format_Grayscale8) {
        image.convertTo(QImage::Format_RGB888);
    }
    return image;
}

}  // namespace corvane
