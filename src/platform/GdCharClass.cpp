#include "platform/GdCharClass.h"

namespace {

constexpr bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

struct TRange {
    char32_t First;
    char32_t Last;
};

// The wide and full-width blocks, in ascending order.
constexpr TRange WideRanges[] = {
    {0x1100, 0x115F},   // hangul leading jamo
    {0x2E80, 0x303E},   // CJK radicals, ideographic description, CJK symbols and punctuation
    {0x3041, 0x33FF},   // kana, bopomofo, hangul compatibility jamo, CJK compatibility
    {0x3400, 0x4DBF},   // CJK extension A
    {0x4E00, 0x9FFF},   // CJK unified ideographs
    {0xA000, 0xA4CF},   // Yi
    {0xAC00, 0xD7A3},   // hangul syllables
    {0xF900, 0xFAFF},   // CJK compatibility ideographs
    {0xFE30, 0xFE4F},   // CJK compatibility forms
    {0xFF00, 0xFF60},   // full-width forms
    {0xFFE0, 0xFFE6},   // full-width signs
    {0x20000, 0x3FFFD}, // CJK extensions B and later
};

} // namespace

bool IsWideCharacter(char32_t c)
{
    for (const TRange& range : WideRanges) {
        if (c < range.First) return false;
        if (c <= range.Last) return true;
    }
    return false;
}

TCodePoint CodePointAt(WideStringView text, std::size_t i)
{
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        const char32_t value = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
        return {value, 2};
    }
    return {unit, 1};
}

std::size_t PreviousCodePointStart(WideStringView text, std::size_t i)
{
    if (i >= 2 && IsLowSurrogate(text[i - 1]) && IsHighSurrogate(text[i - 2])) return i - 2;
    return i - 1;
}
