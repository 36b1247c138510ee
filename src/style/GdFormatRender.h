#pragma once

// Rendering of compiled format sections, shared by the number, scientific, fraction and date
// renderers.
#include "core/GdNumberText.h"
#include "style/GdFormatMask.h"

// The text of one op that shows literal text (literals, quoted text, percent); nothing for others.
void AppendLiteralOp(const TGdFormatSection& section, const TGdFormatOp& op, WideString& out);

// Lays the integer characters `chars` into the ops [first, last) from the right: each digit
// placeholder takes the next character from the right end ("0" and "?" pad with "0" and a blank
// when none is left); the characters no placeholder takes, and then the minus sign, come out in
// front of op restAt (or before everything when restAt >= last).
void PlaceIntegerPart(const TGdFormatSection& section, int first, int last, int restAt, WideStringView chars,
                      bool negative, WideString& out);

// Walks the ops [first, last) forward, giving each digit placeholder the next of `digits`.
void PlaceFractionPart(const TGdFormatSection& section, int first, int last, WideStringView digits,
                       const TGdLocale& locale, WideString& out);

// Renders a section that is not a date: plain numbers, scientific and fraction sections, and
// sections without digit placeholders (literals, "General"). The value keeps its sign.
void RenderNumberSection(const TGdFormatSection& section, double value, const TGdLocale& locale, WideString& out);
void RenderScientific(const TGdFormatSection& section, double value, const TGdLocale& locale, WideString& out);
void RenderFraction(const TGdFormatSection& section, double value, const TGdLocale& locale, WideString& out);

// Renders a date and time section; values outside the years 1 to 9999 give "#NUM!".
void RenderDateSection(const TGdFormatSection& section, double value, const TGdLocale& locale, WideString& out);

// The byte-size format: 0 bytes, 512 bytes, 1.50 kb, 2.00 Mb, 1.00 Gb.
void AppendByteSize(double value, const TGdLocale& locale, WideString& out);

inline constexpr char16_t NumErrorText[] = u"#NUM!";
