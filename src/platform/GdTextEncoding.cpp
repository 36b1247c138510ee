/*
 * Works out which encoding a file's bytes use, turns them into UTF-16 text, and encodes text back
 * into bytes. On decode a byte-order mark decides and is stripped; without one, the content is
 * tested for UTF-8, then the ANSI code page is used. On encode the mark for the chosen encoding is
 * written in front of the converted text. The UTF-8 and ANSI conversions are delegated to
 * TextCodec, while UTF-16 bytes are paired here.
 */
#include "platform/GdTextEncoding.h"

#include "platform/TextCodec.h"

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LEBom = "\xFF\xFE";
constexpr std::string_view Utf16BEBom = "\xFE\xFF";

} // namespace

// Each pair of bytes becomes one code unit: 0x41 0x00 gives U+0041 when little-endian, and 0x00
// 0x41 gives the same unit when big-endian. The loop condition stops before a lone final byte.
WideString DecodeUtf16(std::string_view Bytes, bool BigEndian)
{
    WideString text;
    text.reserve(Bytes.size() / 2 + 1);
    for (std::size_t i = 0; i + 1 < Bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(Bytes[i]);
        const auto second = static_cast<unsigned char>(Bytes[i + 1]);
        text.push_back(static_cast<char16_t>(BigEndian ? (first << 8 | second) : (second << 8 | first)));
    }
    if (Bytes.size() % 2 != 0) text.push_back(ReplacementCharacter);
    return text;
}

std::string EncodeUtf16(WideStringView Text, bool BigEndian)
{
    std::string bytes;
    bytes.reserve(Text.size() * 2);
    for (const char16_t unit : Text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes.push_back(BigEndian ? high : low);
        bytes.push_back(BigEndian ? low : high);
    }
    return bytes;
}

// The mark checks come before the content test, so a file with a mark is never judged by its
// content; the UTF-16 marks are two bytes long, hence substr(2).
TGdDecodedText DecodeText(std::string_view Bytes)
{
    if (Bytes.starts_with(Utf8Bom)) return {Utf8ToWide(Bytes.substr(Utf8Bom.size())), TGdTextEncoding::teUtf8Bom};
    if (Bytes.starts_with(Utf16LEBom)) return {DecodeUtf16(Bytes.substr(2), false), TGdTextEncoding::teUtf16LE};
    if (Bytes.starts_with(Utf16BEBom)) return {DecodeUtf16(Bytes.substr(2), true), TGdTextEncoding::teUtf16BE};
    // Pure ASCII and empty input are valid UTF-8, so they report teUtf8 rather than teAnsi.
    if (IsValidUtf8(Bytes)) return {Utf8ToWide(Bytes), TGdTextEncoding::teUtf8};
    return {AnsiToWide(Bytes), TGdTextEncoding::teAnsi};
}

std::string EncodeText(WideStringView Text, TGdTextEncoding Encoding)
{
    switch (Encoding) {
    case TGdTextEncoding::teAnsi: return WideToAnsi(Text);
    case TGdTextEncoding::teUtf8: return WideToUtf8(Text);
    case TGdTextEncoding::teUtf8Bom: return std::string(Utf8Bom) + WideToUtf8(Text);
    case TGdTextEncoding::teUtf16LE: return std::string(Utf16LEBom) + EncodeUtf16(Text, false);
    case TGdTextEncoding::teUtf16BE: return std::string(Utf16BEBom) + EncodeUtf16(Text, true);
    }
    // Reached only for a value outside the enumerators; it falls back to UTF-8 without a mark.
    return WideToUtf8(Text);
}

// WideToAnsi turns each unrepresentable character into '?', so the round trip differs from Text
// exactly when something was lost; a literal '?' in Text still fits.
bool FitsAnsi(WideStringView Text) { return AnsiToWide(WideToAnsi(Text)) == Text; }
