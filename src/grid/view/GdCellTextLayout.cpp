/*
 * Measures cell text for row heights and column widths with the same line breaker and font metrics
 * that drawing uses, scaling pixel constants by the font's resolution over the screen's.
 */
#include "grid/view/GdCellTextLayout.h"

#include "platform/GdLineBreaker.h"
#include "platform/Geometry.h"

#include <algorithm>
#include <limits>

namespace {

int ScreenScaled(const TGdFont& Font, int Pixels) { return MulDiv(Pixels, Font.GetPixelsPerInch(), ScreenPixelsPerInch); }

} // namespace

int CellTextHeight(const IGdTextMetrics& Metrics, const TGdFont& Font, WideStringView Text, int Width, bool Wrap)
{
    const TGdFontMetrics font = Metrics.FontMetrics(Font);
    int height = font.Height;
    if (Wrap || Text.find_first_of(u"\r\n") != WideStringView::npos) {
        // Without wrapping only explicit line breaks split the text, hence the unlimited width; a
        // wrap width under 1 is raised to 1.
        const int breakWidth = Wrap ? std::max(Width, 1) : std::numeric_limits<int>::max();
        const auto lines = static_cast<int>(BreakTextLines(Metrics, Font, Text, breakWidth).size());
        // E.g. 3 lines, height 16, leading 2, descent 4: 3 x 18 + 4 - 2 = 56, before the scaled
        // extra pixel.
        height = lines * (font.Height + font.ExternalLeading) + font.Descent - font.ExternalLeading;
    }
    return height + ScreenScaled(Font, 1);
}

int CellTextFitWidth(const IGdTextMetrics& Metrics, const TGdFont& Font, WideStringView Text, int ShownHeight)
{
    const TGdFontMetrics font = Metrics.FontMetrics(Font);
    const int pitch = std::max(font.Height + font.ExternalLeading, 1);
    int widest = 0;
    int top = 0;
    // start may equal the size after a trailing line feed, so that empty last line is measured
    // too, as is an empty text.
    for (std::size_t start = 0; start <= Text.size() && (top == 0 || top < ShownHeight); top += pitch) {
        std::size_t end = Text.find(u'\n', start);
        if (end == WideStringView::npos) end = Text.size();
        WideStringView line = Text.substr(start, end - start);
        // A carriage return before the line feed is dropped so CRLF lines measure like LF ones.
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        widest = std::max(widest, Metrics.TextWidth(Font, line));
        start = end + 1;
    }
    return widest + 2 * ScreenScaled(Font, 2) + 5;
}
