#pragma once

#include "platform/GdPicture.h"

// Decodes every picture format the toolkit reads (bitmap, icon, JPEG, PNG, ...). Transparent
// pixels are laid over white, since pictures are drawn as 24-bit images.
class TGdQtPictureDecoder final : public IGdPictureDecoder {
public:
    std::unique_ptr<TGdBitmap> Decode(std::span<const std::uint8_t> bytes) const override;
};
