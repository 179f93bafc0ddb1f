#include "ui/configuration_window/picture.h"

#include <QFile>
#include <QImageReader>
#include <system_error>

#include "ui/configuration_window/jpeg.h"

namespace corvane {
namespace {

QString FileText(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

LoadedPicture Failure(const std::filesystem::path& file, const QString& reason) {
    return {{}, QStringLiteral("Cannot show the picture %1: %2").arg(FileText(file), reason)};
}

LoadedPicture ReadWithQt(const std::filesystem::path& file, const char* format) {
    QImageReader reader(FileText(file), format);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull()) {
        return Failure(file, reader.errorString());
    }
    return {std::move(image), {}};
}

LoadedPicture ReadJpeg(const std::filesystem::path& file) {
    QFile input(FileText(file));
    if (!input.open(QIODevice::ReadOnly)) {
        return Failure(file, input.errorString());
    }
    QString error;
    QImage image = DecodeJpeg(input.readAll(), error);
    if (image.isNull()) {
        return Failure(file, error);
    }
    return {std::move(image), {}};
}

}  // namespace

LoadedPicture LoadPicture(const std::filesystem::path& file) {
    const QString extension = QString::fromStdString(file.extension().string()).toLower();
    const bool known = extension == ".bmp" || extension == ".ico" || extension == ".png" ||
                       extension == ".jpg" || extension == ".jpeg";
    if (extension == ".emf" || extension == ".wmf") {
        return Failure(file, QStringLiteral("metafile pictures cannot be shown on this system"));
    }
    if (!known) {
        return Failure(file,
                       QStringLiteral("the picture format \"%1\" is not known").arg(extension));
    }
    std::error_code status;
    if (!std::filesystem::is_regular_file(file, status)) {
        return Failure(file, QStringLiteral("there is no such file"));
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return ReadJpeg(file);
    }
    if (extension == ".bmp") {
        LoadedPicture bitmap = ReadWithQt(file, "bmp");
        bitmap.image = WithBottomLeftColourTransparent(bitmap.image);
        return bitmap;
    }
    return ReadWithQt(file, extension == ".ico" ? "ico" : "png");
}

QImage WithBottomLeftColourTransparent(const QImage& image) {
    if (image.isNull()) {
        return image;
    }
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = result.pixel(0, result.height() - 1) & RGB_MASK;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if ((line[x] & RGB_MASK) == transparent) {
                line[x] = 0;
            }
        }
    }
    return result;
}

}  // namespace corvane
