/*
 * Builds a TGdBitmap from the bytes of a bitmap file with 24 or 32 bits per pixel. The fixed
 * header is read first, the format and sizes are checked, and one check confirms that every pixel
 * row lies inside the buffer. Pixels are then copied one by one with their rows flipped as needed.
 * Any mismatch returns null instead of a partial image.
 */
#include "platform/headless/BitmapFileDecoder.h"

#include <cstdlib>

namespace {

// Reads little-endian fields without bounds checks of its own; Decode calls Has before each region
// it reads.
class TByteReader {
public:
    explicit TByteReader(std::span<const std::uint8_t> bytes) : FBytes(bytes) {}

    // Compares count against the space left after offset, so offset + count is never formed and
    // cannot wrap.
    bool Has(std::size_t offset, std::size_t count) const { return offset <= FBytes.size() && count <= FBytes.size() - offset; }
    std::uint32_t U32(std::size_t offset) const
    {
        return FBytes[offset] | (std::uint32_t{FBytes[offset + 1]} << 8) | (std::uint32_t{FBytes[offset + 2]} << 16) |
               (std::uint32_t{FBytes[offset + 3]} << 24);
    }
    std::uint16_t U16(std::size_t offset) const
    {
        return static_cast<std::uint16_t>(FBytes[offset] | (FBytes[offset + 1] << 8));
    }
    std::uint8_t U8(std::size_t offset) const { return FBytes[offset]; }

private:
    std::span<const std::uint8_t> FBytes;
};

} // namespace

std::unique_ptr<TGdBitmap> TGdBitmapFileDecoder::Decode(std::span<const std::uint8_t> bytes) const
{
    const TByteReader in(bytes);
    // The 54 bytes are the 14-byte file header plus a 40-byte information header, which covers
    // every field read below.
    if (!in.Has(0, 54) || in.U8(0) != 'B' || in.U8(1) != 'M') return nullptr;
    const std::uint32_t pixelOffset = in.U32(10);
    const std::uint32_t headerSize = in.U32(14);
    const auto width = static_cast<std::int32_t>(in.U32(18));
    const auto signedHeight = static_cast<std::int32_t>(in.U32(22));
    const std::uint16_t bitsPerPixel = in.U16(28);
    const std::uint32_t compression = in.U32(30);
    // Information headers shorter than 40 bytes are rejected.
    if (headerSize < 40 || (bitsPerPixel != 24 && bitsPerPixel != 32)) return nullptr;
    // Uncompressed, or 32-bit with the standard bit-field masks.
    if (compression != 0 && !(compression == 3 && bitsPerPixel == 32)) return nullptr;
    // A negative height marks top-down rows, and both sides are limited to TGdBitmap::MaxSide.
    if (width <= 0 || width > TGdBitmap::MaxSide || signedHeight == 0 || std::abs(static_cast<long>(signedHeight)) > TGdBitmap::MaxSide)
        return nullptr;

    const int height = static_cast<int>(std::abs(static_cast<long>(signedHeight)));
    const bool bottomUp = signedHeight > 0;
    const std::size_t bytesPerPixel = bitsPerPixel / 8;
    // Rows are padded to a multiple of 4 bytes: a 24-bit row 3 pixels wide has 9 bytes of data and
    // takes 12.
    const std::size_t rowSize = (static_cast<std::size_t>(width) * bytesPerPixel + 3) & ~std::size_t{3};
    // One check covers all the pixel data, so the reads in the loop stay in range.
    if (!in.Has(pixelOffset, rowSize * static_cast<std::size_t>(height))) return nullptr;

    auto image = std::make_unique<TGdBitmap>(width, height);
    for (int row = 0; row < height; ++row) {
        const std::size_t rowStart = pixelOffset + rowSize * static_cast<std::size_t>(row);
        // In a bottom-up file the first stored row is the bottom row of the image.
        const int y = bottomUp ? height - 1 - row : row;
        for (int x = 0; x < width; ++x) {
            const std::size_t p = rowStart + static_cast<std::size_t>(x) * bytesPerPixel;
            // Each pixel is stored blue, green, red; the fourth byte of 32-bit pixels and any
            // bit-field masks are not read.
            image->SetPixel(x, y, RGB(in.U8(p + 2), in.U8(p + 1), in.U8(p)));
        }
    }
    return image;
}
