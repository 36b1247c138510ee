/*
 * Checks that the Qt picture decoder turns PNG, JPEG and bitmap bytes into an image, and that
 * damaged data keeps its format and bytes without one. Encode writes a QImage into memory in a
 * named format, giving the byte vectors that TGdPicture::FromBytes reads.
 */
#include "platform/qt/QtPictureDecoder.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> Encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return {bytes.begin(), bytes.end()};
}

TEST(QtPictureDecoder, ReadsPngJpegAndBitmapFiles)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0));
    image.setPixelColor(3, 2, QColor(0, 0, 255));
    image.setPixelColor(0, 2, QColor(0, 0, 0, 0)); // transparent: shown over white

    const TGdPicture png = TGdPicture::FromBytes(Encode(image, "PNG"), TGdQtPictureDecoder{});
    EXPECT_EQ(png.Format(), TGdPictureFormat::pfPng);
    ASSERT_TRUE(png.IsDecoded());
    EXPECT_EQ(png.Width(), 4);
    EXPECT_EQ(png.Image()->Pixel(0, 0), clRed);
    EXPECT_EQ(png.Image()->Pixel(3, 2), clBlue);
    EXPECT_EQ(png.Image()->Pixel(0, 2), clWhite);

    // JPEG is lossy, so only the format and successful decoding are checked.
    const TGdPicture jpeg = TGdPicture::FromBytes(Encode(image, "JPEG"), TGdQtPictureDecoder{});
    EXPECT_EQ(jpeg.Format(), TGdPictureFormat::pfJpeg);
    EXPECT_TRUE(jpeg.IsDecoded());

    // Writes the decoded PNG image as a bitmap file and decodes it again, and the two images must
    // match exactly.
    const TGdPicture bmp = TGdPicture::FromBytes(EncodeBitmapFile(*png.Image()), TGdQtPictureDecoder{});
    ASSERT_TRUE(bmp.IsDecoded());
    EXPECT_EQ(*bmp.Image(), *png.Image());
}

TEST(QtPictureDecoder, DamagedDataKeepsItsBytesWithoutAnImage)
{
    std::vector<std::uint8_t> truncated = Encode(QImage(64, 64, QImage::Format_RGB32), "PNG");
    // A third of the bytes still holds the signature, so the format reads as PNG while decoding
    // fails. Three arbitrary bytes decode to nothing.
    truncated.resize(truncated.size() / 3);
    const TGdPicture picture = TGdPicture::FromBytes(truncated, TGdQtPictureDecoder{});
    EXPECT_EQ(picture.Format(), TGdPictureFormat::pfPng);
    EXPECT_EQ(picture.Bytes(), truncated);
    EXPECT_FALSE(TGdPicture::FromBytes({1, 2, 3}, TGdQtPictureDecoder{}).IsDecoded());
}

} // namespace
