#pragma once

#include "platform/GdPicture.h"

// Reads uncompressed 24- and 32-bit bitmap files (bottom-up or top-down rows); anything else,
// and any file whose sizes do not match its bytes, gives no image.
class TGdBitmapFileDecoder final : public IGdPictureDecoder {
public:
    std::unique_ptr<TGdBitmap> Decode(std::span<const std::uint8_t> bytes) const override;
};
