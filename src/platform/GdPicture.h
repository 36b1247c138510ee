#pragma once

#include "platform/GdBitmap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

enum class TGdPictureFormat { pfUnknown, pfBitmap, pfIcon, pfJpeg, pfPng };

// Turns the bytes of a picture file into pixels. The headless decoder reads uncompressed bitmaps;
// the Qt decoder reads every format the toolkit knows. Decoders never trust the bytes: damaged or
// unknown data gives no image.
class IGdPictureDecoder {
public:
    virtual ~IGdPictureDecoder() = default;
    virtual std::unique_ptr<TGdBitmap> Decode(std::span<const std::uint8_t> bytes) const = 0;
};

// A picture as stored in a document: its file bytes, kept unchanged so that saving never loses
// it, and the decoded pixels when a decoder could read them. A picture that could not be decoded
// draws nothing but still saves its bytes.
class TGdPicture {
public:
    TGdPicture() = default;
    static TGdPicture FromBytes(std::vector<std::uint8_t> bytes, const IGdPictureDecoder& decoder);
    // A picture made from pixels; its bytes are the pixels as an uncompressed bitmap file.
    static TGdPicture FromBitmap(const TGdBitmap& bitmap);

    TGdPictureFormat Format() const { return FFormat; }
    const std::vector<std::uint8_t>& Bytes() const { return FBytes; }
    bool IsDecoded() const { return FImage != nullptr; }
    const TGdBitmap* Image() const { return FImage.get(); }
    int Width() const { return FImage ? FImage->Width() : 0; }
    int Height() const { return FImage ? FImage->Height() : 0; }

    // The format a file's first bytes announce.
    static TGdPictureFormat SniffFormat(std::span<const std::uint8_t> bytes);

private:
    std::vector<std::uint8_t> FBytes;
    TGdPictureFormat FFormat = TGdPictureFormat::pfUnknown;
    std::shared_ptr<const TGdBitmap> FImage; // pixels never change, so copies share them
};

// Encodes pixels as a 24-bit uncompressed bitmap file (BITMAPINFOHEADER, bottom-up rows).
std::vector<std::uint8_t> EncodeBitmapFile(const TGdBitmap& bitmap);
