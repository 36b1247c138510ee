/*
 * Sniffs a picture's format from its leading bytes, builds TGdPicture values either from file
 * bytes and a decoder or from pixels, and writes pixels as a 24-bit bitmap file. Both factories
 * fill the same three fields: the format, the kept bytes and the shared decoded image. The image
 * stays null when the decoder returns nothing.
 */
#include "platform/GdPicture.h"

#include <algorithm>
#include <array>

namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> prefix)
{
    // Input shorter than the prefix never matches, so a truncated file sniffs as pfUnknown.
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

} // namespace

TGdPictureFormat TGdPicture::SniffFormat(std::span<const std::uint8_t> bytes)
{
    // Signatures are tried in order, and the first match wins.
    if (StartsWith(bytes, {'B', 'M'})) return TGdPictureFormat::pfBitmap;
    if (StartsWith(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return TGdPictureFormat::pfPng;
    if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) return TGdPictureFormat::pfJpeg;
    if (StartsWith(bytes, {0x00, 0x00, 0x01, 0x00})) return TGdPictureFormat::pfIcon;
    return TGdPictureFormat::pfUnknown;
}

TGdPicture TGdPicture::FromBytes(std::vector<std::uint8_t> bytes, const IGdPictureDecoder& decoder)
{
    TGdPicture picture;
    // Sniffing and decoding both read bytes before it is moved into the picture; moving first
    // would leave them an empty vector.
    picture.FFormat = SniffFormat(bytes);
    picture.FImage = decoder.Decode(bytes);
    picture.FBytes = std::move(bytes);
    return picture;
}

TGdPicture TGdPicture::FromBitmap(const TGdBitmap& bitmap)
{
    TGdPicture picture;
    picture.FFormat = TGdPictureFormat::pfBitmap;
    picture.FBytes = EncodeBitmapFile(bitmap);
    // The pixels are copied once into a shared image, which later copies of the picture then
    // share.
    picture.FImage = std::make_shared<const TGdBitmap>(bitmap);
    return picture;
}

std::vector<std::uint8_t> EncodeBitmapFile(const TGdBitmap& bitmap)
{
    constexpr std::uint32_t HeaderSize = 14 + 40;
    // Each row holds 3 bytes per pixel, rounded up to a multiple of 4: width 5 gives 15, and (15 +
    // 3) & ~3 = 16.
    const std::uint32_t rowSize = (static_cast<std::uint32_t>(bitmap.Width()) * 3 + 3) & ~3u;
    const std::uint32_t imageSize = rowSize * static_cast<std::uint32_t>(bitmap.Height());

    std::vector<std::uint8_t> out;
    out.reserve(HeaderSize + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutLittleEndian(out, HeaderSize + imageSize, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, HeaderSize, 4);
    PutLittleEndian(out, 40, 4); // BITMAPINFOHEADER
    PutLittleEndian(out, static_cast<std::uint32_t>(bitmap.Width()), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(bitmap.Height()), 4);
    PutLittleEndian(out, 1, 2);  // planes
    PutLittleEndian(out, 24, 2); // bits per pixel
    PutLittleEndian(out, 0, 4);  // no compression
    PutLittleEndian(out, imageSize, 4);
    PutLittleEndian(out, 3780, 4); // 96 pixels per inch
    PutLittleEndian(out, 3780, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 0, 4);
    // Rows are written bottom-up, each pixel as blue, green, red, and resize pads every row with
    // zeros up to rowSize.
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor c = bitmap.Pixel(x, y);
            out.push_back(GetBValue(c));
            out.push_back(GetGValue(c));
            out.push_back(GetRValue(c));
        }
        out.resize(rowStart + rowSize, 0);
    }
    return out;
}
