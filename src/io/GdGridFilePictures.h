#pragma once

#include "io/GdGridRecordLayouts.h"
#include "platform/GdPicture.h"

#include <optional>

// Pictures as IMAGE records. A picture keeps its bytes whether or not it decodes: one that does
// not decode is written back with the kind it was read with (the kind its bytes announce), and a
// PNG, which the file has no kind for, is written as the bitmap of its pixels.

// No picture for a record without one. Decoder may be nil: the picture then keeps only its bytes.
std::optional<TGdPicture> PictureOfRecord(const TGdImageRecord& Record, const IGdPictureDecoder* Decoder);
TGdImageRecord ImageRecordOf(const TGdPicture* Picture);
