/*
 * Tests TGdPicture built from a bitmap and from raw bytes with the headless bitmap-file decoder,
 * and format sniffing from leading bytes. It also checks that the decoder returns null for
 * truncated or altered files instead of producing an image.
 */
#include "platform/GdPicture.h"
#include "platform/headless/BitmapFileDecoder.h"

#include <gtest/gtest.h>

namespace {

// A 3 by 2 bitmap with two set pixels in opposite corners, so a round trip has to keep their
// places and colours.
TGdBitmap SamplePixels()
{
    TGdBitmap bitmap(3, 2);
    bitmap.SetPixel(0, 0, clRed);
    bitmap.SetPixel(2, 1, RGB(1, 2, 3));
    return bitmap;
}

TEST(Picture, BitmapFileRoundTrip)
{
    const TGdBitmap pixels = SamplePixels();
    const TGdPicture made = TGdPicture::FromBitmap(pixels);
    EXPECT_EQ(made.Format(), TGdPictureFormat::pfBitmap);

    // Decoding the produced bytes must give back both the same pixels and the same byte sequence.
    const TGdPicture read = TGdPicture::FromBytes(made.Bytes(), TGdBitmapFileDecoder{});
    ASSERT_TRUE(read.IsDecoded());
    EXPECT_EQ(*read.Image(), pixels);
    EXPECT_EQ(read.Bytes(), made.Bytes());
}

TEST(Picture, UndecodableBytesAreKeptUnchanged)
{
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3};
    const TGdPicture picture = TGdPicture::FromBytes(png, TGdBitmapFileDecoder{});
    EXPECT_EQ(picture.Format(), TGdPictureFormat::pfPng);
    // The bytes are sniffed as PNG, but the bitmap decoder gives no image, so the picture keeps
    // the bytes, reports no size and stays undecoded.
    EXPECT_FALSE(picture.IsDecoded());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Bytes(), png);
    EXPECT_EQ(TGdPicture::SniffFormat(std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xE0}), TGdPictureFormat::pfJpeg);
    EXPECT_EQ(TGdPicture::SniffFormat(std::vector<std::uint8_t>{0, 0, 1, 0}), TGdPictureFormat::pfIcon);
    // One byte is too short to match any signature.
    EXPECT_EQ(TGdPicture::SniffFormat(std::vector<std::uint8_t>{'B'}), TGdPictureFormat::pfUnknown);
}

TEST(Picture, DamagedBitmapFilesGiveNoImage)
{
    // This file decodes, as the round trip shows, so each rejection below comes from its own
    // single change.
    const std::vector<std::uint8_t> good = EncodeBitmapFile(SamplePixels());
    // Copies the good file and overwrites one byte at the given offset.
    const auto damaged = [&](std::size_t offset, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[offset] = value;
        return bytes;
    };
    const TGdBitmapFileDecoder decoder;
    EXPECT_EQ(decoder.Decode(std::vector<std::uint8_t>(good.begin(), good.end() - 1)), nullptr); // truncated pixels
    EXPECT_EQ(decoder.Decode(std::vector<std::uint8_t>(good.begin(), good.begin() + 20)), nullptr); // truncated header
    EXPECT_EQ(decoder.Decode(damaged(21, 0x7F)), nullptr); // width far beyond the bytes
    EXPECT_EQ(decoder.Decode(damaged(10, 0xFF)), nullptr); // pixel offset beyond the end
    EXPECT_EQ(decoder.Decode(damaged(28, 8)), nullptr);    // palette images are not read
    EXPECT_EQ(decoder.Decode(damaged(30, 1)), nullptr);    // compressed
}

} // namespace
