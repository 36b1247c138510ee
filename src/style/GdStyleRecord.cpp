/*
 * Computes the 16-bit hash that the style store uses to bucket interned records. A rotate-and-XOR
 * accumulator takes every field of the record in order: bytes as they are, 16-bit values as two
 * bytes with the low one first, and colours and 32-bit values as two such words.
 */
#include "style/GdStyleRecord.h"

namespace {

class THasher {
public:
    void Byte(std::uint8_t b)
    {
        // Rotates the 16 bits left by 5, then XORs the byte into the low bits. For example, 0x0001
        // becomes 0x0020, and XORing in 0x03 then gives 0x0023.
        FHash = static_cast<std::uint16_t>((FHash << 5) | (FHash >> 11));
        FHash ^= b;
    }
    void Word(std::uint16_t w)
    {
        Byte(static_cast<std::uint8_t>(w));
        Byte(static_cast<std::uint8_t>(w >> 8));
    }
    void DWord(std::uint32_t d)
    {
        Word(static_cast<std::uint16_t>(d));
        Word(static_cast<std::uint16_t>(d >> 16));
    }
    std::uint16_t Value() const { return FHash; }

private:
    std::uint16_t FHash = 0;
};

} // namespace

std::uint16_t HashStyleRecord(const TGdStyleRecord& record)
{
    THasher h;
    h.Byte(record.AttrMask);
    for (TColor color : record.BorderColor) h.DWord(color);
    for (std::uint8_t style : record.BorderStyle) h.Byte(style);
    h.Byte(static_cast<std::uint8_t>(record.HorzAlign));
    h.Byte(static_cast<std::uint8_t>(record.VertAlign));
    // Only the low byte of the option bits enters the hash, while equality compares whole records,
    // so equal records still hash alike.
    h.Byte(static_cast<std::uint8_t>(record.Options.Bits()));
    h.DWord(record.ExtraValue);
    h.DWord(record.BgColor);
    h.DWord(record.TextColor);
    h.Byte(record.Indent);
    h.Word(record.FormatIndex);
    return h.Value();
}
