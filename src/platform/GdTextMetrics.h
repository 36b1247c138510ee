#pragma once

#include "platform/GdFont.h"
#include "platform/Geometry.h"
#include "platform/WideString.h"

// The vertical metrics of a font in pixels at the font's resolution. Height = Ascent + Descent;
// the line pitch of multi-line text is Height + ExternalLeading.
struct TGdFontMetrics {
    int Height = 0;
    int Ascent = 0;
    int Descent = 0;
    int InternalLeading = 0;
    int ExternalLeading = 0;
    int AveCharWidth = 0;

    friend bool operator==(const TGdFontMetrics&, const TGdFontMetrics&) = default;
};

// Measures text without a surface: row heights, column widths, editor sizing, file import and
// the line breaker use it, and every canvas measures through one. Sizes follow the font's own
// resolution (TGdFont::SetPixelsPerInch), so a zoomed or printer font measures larger.
class IGdTextMetrics {
public:
    virtual ~IGdTextMetrics() = default;

    virtual TGdFontMetrics FontMetrics(const TGdFont& font) const = 0;
    // The advance width of a single line of text; line breaks are not interpreted.
    virtual int TextWidth(const TGdFont& font, WideStringView text) const = 0;

    // Width and line height of a single line of text.
    TSize TextExtent(const TGdFont& font, WideStringView text) const
    {
        return {TextWidth(font, text), FontMetrics(font).Height};
    }
};
