#include "ui/configuration_window/jpeg.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <csetjmp>
#include <cstddef>
#include <cstdio>

namespace corvane {
namespace {

// Pictures whose decoded pixels would take more than this are refused, as Qt's own
// picture readers refuse them, before any memory is taken for them.
constexpr double kMaximumDecodedBytes = 256.0 * 1024 * 1024;

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps
// back to DecodeInto with the message kept here.
struct ErrorManager {
    jpeg_error_mgr manager;  // first, so that libjpeg's pointer to it leads here
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpOut(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings about damaged data are not errors: the picture is shown as far as it goes.
void Silent(j_common_ptr) {}

enum class Outcome { Decoded, Failed, TooLarge };

// Converts one row of CMYK samples to RGB. Adobe's files store the inks inverted.
void CmykToRgb(const JSAMPLE* cmyk, unsigned char* rgb, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const unsigned k = inverted ? cmyk[3] : 255U - cmyk[3];
        for (int channel = 0; channel < 3; ++channel) {
            const unsigned ink = inverted ? cmyk[channel] : 255U - cmyk[channel];
            rgb[channel] = static_cast<unsigned char>(ink * k / 255U);
        }
    }
}

// The whole libjpeg session. libjpeg leaves this frame by longjmp on an error, so it
// holds nothing that needs a destructor: info and errors belong to the caller, and the
// image is reached through a pointer.
Outcome DecodeInto(const QByteArray& data, jpeg_decompress_struct& info, ErrorManager& errors,
                   QImage* image) {
    if (setjmp(errors.jump) != 0) {
        return Outcome::Failed;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);

    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
    info.out_color_space = cmyk ? JCS_CMYK : grey ? JCS_GRAYSCALE : JCS_RGB;
    const double bytes = static_cast<double>(info.image_width) * info.image_height * 3;
    if (bytes > kMaximumDecodedBytes) {
        return Outcome::TooLarge;
    }
    jpeg_start_decompress(&info);
    *image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                    grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (image->isNull()) {
        return Outcome::TooLarge;
    }
    JSAMPARRAY cmykRow = cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info),
                                                          JPOOL_IMAGE, info.output_width * 4, 1)
                              : nullptr;
    while (info.output_scanline < info.output_height) {
        unsigned char* line = image->scanLine(static_cast<int>(info.output_scanline));
        JSAMPROW row = cmyk ? cmykRow[0] : line;
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk) {
            CmykToRgb(cmykRow[0], line, info.output_width, info.saw_Adobe_marker != 0);
        }
    }
    jpeg_finish_decompress(&info);
    return Outcome::Decoded;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& data, QString& error) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpOut;
    errors.manager.output_message = Silent;

    QImage image;
    const Outcome outcome = DecodeInto(data, info, errors, &image);
    jpeg_destroy_decompress(&info);
    switch (outcome) {
        case Outcome::Decoded:
            return image;
        case Outcome::TooLarge:
            error = QStringLiteral("the picture is too large to be shown");
            break;
        case Outcome::Failed:
            error = QStringLiteral("not a readable JPEG picture (%1)")
                        .arg(QString::fromLocal8Bit(errors.message));
            break;
    }
    return {};
}

}  // namespace corvane
