#pragma once

#include "platform/WideString.h"

#include <cstddef>

// Character classes that text measuring and line breaking share.

// True for the characters East Asian text sets in a full cell: CJK ideographs, kana, hangul,
// full-width forms and CJK punctuation. Line breaks may fall between any two of them.
bool IsWideCharacter(char32_t c);

// The code point at index i of a UTF-16 text and the number of code units it takes (1 or 2).
// An unpaired surrogate is returned as itself, one unit long.
struct TCodePoint {
    char32_t Value;
    std::size_t Units;
};
TCodePoint CodePointAt(WideStringView text, std::size_t i);

// The index where the code point that ends just before index i starts.
std::size_t PreviousCodePointStart(WideStringView text, std::size_t i);
