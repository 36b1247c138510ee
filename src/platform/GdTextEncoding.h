#pragma once

#include "platform/WideString.h"

#include <string>
#include <string_view>

// The encodings a text file may come in. A byte-order mark decides; without one, bytes that are
// valid UTF-8 are UTF-8 and anything else is the ANSI code page (GBK).
enum class TGdTextEncoding { teAnsi, teUtf8, teUtf8Bom, teUtf16LE, teUtf16BE };

struct TGdDecodedText {
    WideString Text;
    TGdTextEncoding Encoding = TGdTextEncoding::teAnsi;
};

// Decodes the bytes of a file by its byte-order mark or its content; the mark is not part of the
// text. A UTF-16 text with an odd last byte ends with U+FFFD.
TGdDecodedText DecodeText(std::string_view Bytes);
// The bytes of Text in the encoding, with the byte-order mark the encoding names.
std::string EncodeText(WideStringView Text, TGdTextEncoding Encoding);
// UTF-16 code units as bytes, without a byte-order mark; an odd last byte decodes to U+FFFD.
WideString DecodeUtf16(std::string_view Bytes, bool BigEndian);
std::string EncodeUtf16(WideStringView Text, bool BigEndian);
// Whether the ANSI code page holds every character of Text.
bool FitsAnsi(WideStringView Text);
