/*
 * Derives every measure from the font's pixel height alone, so results do not depend on the
 * machine.
 */
#include "platform/headless/FixedTextMetrics.h"

#include "platform/GdCharClass.h"

#include <algorithm>
#include <cstdlib>

// A height of zero counts as 1, and a negative height counts by its size.
int TGdFixedTextMetrics::PixelHeight(const TGdFont& font) { return std::max(1, std::abs(font.GetHeight())); }

TGdFontMetrics TGdFixedTextMetrics::FontMetrics(const TGdFont& font) const
{
    const int h = PixelHeight(font);
    TGdFontMetrics metrics;
    metrics.Height = h;
    metrics.Descent = h / 4;
    metrics.Ascent = h - metrics.Descent;
    metrics.ExternalLeading = h / 6;
    metrics.AveCharWidth = std::max(1, h / 2);
    return metrics;
}

int TGdFixedTextMetrics::TextWidth(const TGdFont& font, WideStringView text) const
{
    const int h = PixelHeight(font);
    const int narrow = std::max(1, h / 2);
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        // A surrogate pair is measured once, as one code point.
        const TCodePoint cp = CodePointAt(text, i);
        i += cp.Units;
        if (cp.Value == u'\r' || cp.Value == u'\n') continue;
        width += IsWideCharacter(cp.Value) ? h : narrow;
    }
    return width;
}
