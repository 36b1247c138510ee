/*
 * Converts between IMAGE records and pictures. Reading hands the record's bytes to the given
 * decoder, or to one that decodes nothing. Writing chooses the graphic kind from the sniffed bytes
 * and re-encodes a decoded PNG as a bitmap.
 */
#include "io/GdGridFilePictures.h"

namespace {

// The graphic kind codes stored in IMAGE records.
enum : std::uint16_t { gkBitmap = 1, gkJpeg = 2, gkMetafile = 3, gkIcon = 4 };

class TNoPictureDecoder final : public IGdPictureDecoder {
public:
    std::unique_ptr<TGdBitmap> Decode(std::span<const std::uint8_t>) const override { return nullptr; }
};

} // namespace

std::optional<TGdPicture> PictureOfRecord(const TGdImageRecord& Record, const IGdPictureDecoder* Decoder)
{
    if (!Record.HasPicture()) return std::nullopt;
    // With a nil Decoder this decoder is used, which returns no bitmap, so the picture keeps only
    // its bytes.
    static const TNoPictureDecoder noDecoder;
    return TGdPicture::FromBytes(Record.Bytes, Decoder ? *Decoder : noDecoder);
}

TGdImageRecord ImageRecordOf(const TGdPicture* Picture)
{
    TGdImageRecord record;
    // A nil picture, or one with no bytes, gives a default record with no picture.
    if (!Picture || Picture->Bytes().empty()) return record;
    switch (TGdPicture::SniffFormat(Picture->Bytes())) {
    case TGdPictureFormat::pfBitmap: record.GraphicKind = gkBitmap; break;
    case TGdPictureFormat::pfJpeg: record.GraphicKind = gkJpeg; break;
    case TGdPictureFormat::pfIcon: record.GraphicKind = gkIcon; break;
    case TGdPictureFormat::pfPng:
        if (const TGdBitmap* image = Picture->Image()) {
            record.GraphicKind = gkBitmap;
            record.Bytes = EncodeBitmapFile(*image);
            return record;
        }
        record.GraphicKind = gkBitmap; // undecoded: the bytes stay as they are
        break;
    // Bytes of an unrecognized format are written under the metafile kind.
    case TGdPictureFormat::pfUnknown: record.GraphicKind = gkMetafile; break;
    }
    record.Bytes = Picture->Bytes();
    return record;
}
