#pragma once

#include "platform/GdTextMetrics.h"

// Deterministic metrics for tests and the command line, the same on every machine. With h the
// font's pixel height (the absolute value of TGdFont::GetHeight, at least 1):
//   a wide (CJK) character is h pixels wide, every other character h / 2 (at least 1),
//   line feeds and carriage returns take no width;
//   Height = h, Descent = h / 4, Ascent = h - Descent, ExternalLeading = h / 6,
//   InternalLeading = 0, AveCharWidth = h / 2.
// The 9-point default font (h = 12) thus measures 6 per Latin character, 12 per CJK character,
// with Ascent 9, Descent 3 and ExternalLeading 2. Style, name and charset do not matter.
class TGdFixedTextMetrics final : public IGdTextMetrics {
public:
    TGdFontMetrics FontMetrics(const TGdFont& font) const override;
    int TextWidth(const TGdFont& font, WideStringView text) const override;

    static int PixelHeight(const TGdFont& font);
};
