#include <gtest/gtest.h>

#include <jpeglib.h>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/device_tree.h"
#include "ui/configuration_window/geometry.h"
#include "ui/configuration_window/jpeg.h"
#include "ui/configuration_window/picture.h"

namespace corvane {
namespace {

TEST(ButtonPictureText, ReadsRectanglesFromTheFileNamePart) {
    struct Case {
        std::string image;
        bool isRectangle;
        ButtonRectangle rectangle;
    };
    const std::vector<Case> cases = {
        {"/dev/remote/rectangle|10|20|30|40", true, {10, 20, 30, 40}},
        {"/dev/remote/rectangle|10|20|30", true, {10, 20, 30, 0}},
        {"/dev/remote/rectangle|a|-5|x|$10", true, {0, -5, 0, 16}},
        {"/dev/re|mote/rectangle|1|2|3|4", true, {1, 2, 3, 4}},  // a "|" in the folder
        {"C:\\dev\\rectangle|1|2|3|4", true, {1, 2, 3, 4}},
        {"rectangle|5|6|7|8", true, {5, 6, 7, 8}},
        {"/dev/remote/Rectangle|1|2|3|4", false, {}},  // letter case counts
        {"/dev/rectangle|1|2|3|4/button.bmp", false, {}},
        {"/dev/remote/button.bmp", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        const ButtonPictureText text = ReadButtonPictureText(c.image);
        EXPECT_EQ(text.isRectangle, c.isRectangle) << c.image;
        EXPECT_EQ(text.rectangle, c.rectangle) << c.image;
    }
}

TEST(FrameGeometry, CentresAndMovesTheFrameWithThePicture) {
    EXPECT_EQ(CentringOffset({249, 385}, {100, 200}), QPoint(74, 92));
    EXPECT_EQ(CentringOffset({249, 385}, {400, 500}), QPoint(-75, -57)) << "toward zero";
    EXPECT_EQ(CentringOffset({249, 385}, {0, 0}), QPoint(124, 192));

    struct Case {
        ButtonRectangle rectangle;
        QPoint offset;
        std::optional<QRect> frame;
    };
    const std::vector<Case> cases = {
        {{10, 20, 30, 40}, {0, 0}, QRect(10, 20, 20, 20)},
        {{10, 20, 30, 40}, {-75, -57}, QRect(-65, -37, 20, 20)},
        {{10, 20, 30, 0}, {5, 5}, QRect(15, 5, 20, 20)},  // corners in any order
        {{10, 20, 0, 40}, {0, 0}, std::nullopt},          // right 0: no frame
        {{10, 20, 10, 40}, {0, 0}, std::nullopt},         // no pixel inside
        {{0, 0, 1, 1}, {3, 4}, QRect(3, 4, 1, 1)},
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
         {-100, 100},
         QRect(QPoint(-(1 << 28), -(1 << 28)), QPoint((1 << 28) - 1, (1 << 28) - 1))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameInArea(c.rectangle, c.offset), c.frame)
            << c.rectangle.left << "|" << c.rectangle.top << "|" << c.rectangle.right << "|"
            << c.rectangle.bottom;
    }
}

// Writes a JPEG file of one colour with libjpeg, in the colour space given.
void WriteJpeg(const std::filesystem::path& file, J_COLOR_SPACE space, int components,
               const std::vector<JSAMPLE>& pixel, bool adobe) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    FILE* output = std::fopen(file.c_str(), "wb");
    ASSERT_NE(output, nullptr);
    jpeg_stdio_dest(&info, output);
    info.image_width = 8;
    info.image_height = 4;
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    info.write_Adobe_marker = adobe ? TRUE : FALSE;
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row;
    for (unsigned x = 0; x < info.image_width; ++x) {
        row.insert(row.end(), pixel.begin(), pixel.end());
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(output);
}

bool Near(QRgb actual, QRgb expected) {
    return std::abs(qRed(actual) - qRed(expected)) <= 6 &&
           std::abs(qGreen(actual) - qGreen(expected)) <= 6 &&
           std::abs(qBlue(actual) - qBlue(expected)) <= 6;
}

class PictureLoading : public ::testing::Test {
  protected:
    std::filesystem::path File(const std::string& name) const { return tree.Base() / name; }

    testing::DeviceTree tree;
};

TEST_F(PictureLoading, BitmapsDrawTheirBottomLeftColourTransparent) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(200, 10, 10));
    ASSERT_TRUE(image.save(QString::fromStdString(File("pic.BMP").string()), "BMP"));

    const LoadedPicture picture = LoadPicture(File("pic.BMP"));
    ASSERT_TRUE(picture.error.isEmpty()) << picture.error.toStdString();
    EXPECT_EQ(picture.image.size(), QSize(4, 3));
    EXPECT_EQ(qAlpha(picture.image.pixel(0, 2)), 0);
    EXPECT_EQ(qAlpha(picture.image.pixel(3, 0)), 0);
    EXPECT_EQ(picture.image.pixel(1, 1), qRgb(200, 10, 10));
}

TEST_F(PictureLoading, ReadsIconsPngAndJpegInEveryColourSpace) {
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(qRgb(30, 120, 200));
    ASSERT_TRUE(image.save(QString::fromStdString(File("icon.ico").string()), "ICO"));
    ASSERT_TRUE(image.save(QString::fromStdString(File("pic.png").string()), "PNG"));
    WriteJpeg(File("rgb.jpg"), JCS_RGB, 3, {30, 120, 200}, false);
    WriteJpeg(File("grey.jpeg"), JCS_GRAYSCALE, 1, {90}, false);
    WriteJpeg(File("ink.JPG"), JCS_CMYK, 4, {255, 0, 0, 0}, false);       // pure cyan
    WriteJpeg(File("adobe.jpg"), JCS_CMYK, 4, {0, 255, 255, 255}, true);  // cyan, inverted

    const std::vector<std::pair<std::string, QRgb>> cases = {
        {"icon.ico", qRgb(30, 120, 200)}, {"pic.png", qRgb(30, 120, 200)},
        {"rgb.jpg", qRgb(30, 120, 200)},  {"grey.jpeg", qRgb(90, 90, 90)},
        {"ink.JPG", qRgb(0, 255, 255)},   {"adobe.jpg", qRgb(0, 255, 255)},
    };
    for (const auto& [name, colour] : cases) {
        const LoadedPicture picture = LoadPicture(File(name));
        ASSERT_TRUE(picture.error.isEmpty()) << name << ": " << picture.error.toStdString();
        EXPECT_EQ(picture.image.size(), QSize(8, 4)) << name;
        EXPECT_TRUE(Near(picture.image.pixel(3, 2), colour))
            << name << ": " << std::hex << picture.image.pixel(3, 2);
    }
}

TEST_F(PictureLoading, ReportsPicturesThatCannotBeShown) {
    WriteJpeg(File("whole.jpg"), JCS_RGB, 3, {1, 2, 3}, false);
    QFile whole(QString::fromStdString(File("whole.jpg").string()));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    testing::DeviceTree::Write(File("cut.jpg"), whole.read(40).toStdString());
    testing::DeviceTree::Write(File("text.jpg"), "not a picture");
    testing::DeviceTree::Write(File("empty.jpg"), "");
    testing::DeviceTree::Write(File("text.bmp"), "not a picture");
    testing::DeviceTree::Write(File("vector.emf"), "metafile");
    testing::DeviceTree::Write(File("vector.WMF"), "metafile");
    testing::DeviceTree::Write(File("anim.gif"), "GIF89a");
    std::filesystem::create_directory(File("folder.png"));

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing.bmp", "there is no such file"},
        {"folder.png", "there is no such file"},
        {"cut.jpg", "JPEG"},
        {"text.jpg", "JPEG"},
        {"empty.jpg", "JPEG"},
        {"text.bmp", ""},
        {"vector.emf", "metafile"},
        {"vector.WMF", "metafile"},
        {"anim.gif", "\".gif\" is not known"},
        {"noextension", "\"\" is not known"},
    };
    for (const auto& [name, reason] : cases) {
        const LoadedPicture picture = LoadPicture(File(name));
        EXPECT_TRUE(picture.image.isNull()) << name;
        const std::string error = picture.error.toStdString();
        EXPECT_NE(error.find("Cannot show the picture " + File(name).string() + ": "),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(reason), std::string::npos) << name << ": " << error;
    }
}

TEST(JpegDecoder, RefusesPicturesTooLargeToHold) {
    // A valid header announcing 65500 x 65500 pixels, with no data after it.
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(small.save(&buffer, "JPEG"));
    // The frame header (SOF0 or SOF2) holds the height and width after its length and
    // precision.
    qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame < 0) {
        frame = bytes.indexOf(QByteArray("\xFF\xC2", 2));
    }
    ASSERT_GE(frame, 0);
    for (qsizetype at : {frame + 5, frame + 7}) {
        bytes[at] = static_cast<char>(0xFF);
        bytes[at + 1] = static_cast<char>(0xDC);
    }
    QString error;
    EXPECT_TRUE(DecodeJpeg(bytes, error).isNull());
    EXPECT_EQ(error, "the picture is too large to be shown");
}

}  // namespace
}  // namespace corvane
