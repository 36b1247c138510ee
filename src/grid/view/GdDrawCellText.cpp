/*
 * Draws a cell's text inside its rectangle. A single line goes to the canvas in one call with
 * alignment flags, possibly shrunk or replaced by hashes, while wrapped or multi-line text is
 * broken by the shared line breaker and placed line by line. DrawCellText keeps the font and
 * brush, draws with a clear brush and restores both at the end, which also undoes any shrinking
 * ShrinkToWidth did to the canvas font.
 */
#include "grid/view/GdDrawCellText.h"

#include "platform/GdLineBreaker.h"

#include <algorithm>
#include <limits>

namespace {

// The longest line drawn of a text.
constexpr std::size_t MaxLineLength = 4095;

unsigned HorzFlag(TGdGridHorzAlign Align)
{
    switch (Align) {
    case TGdGridHorzAlign::haLeft: return DT_LEFT;
    case TGdGridHorzAlign::haRight: return DT_RIGHT;
    // Every other alignment centres.
    default: return DT_CENTER;
    }
}

unsigned VertFlag(TGdGridVertAlign Align)
{
    switch (Align) {
    case TGdGridVertAlign::vaTop: return DT_TOP;
    case TGdGridVertAlign::vaBottom: return DT_BOTTOM;
    default: return DT_VCENTER;
    }
}

// No prefix handling, so an ampersand is drawn as is; tabs are expanded.
constexpr unsigned LineFlags = DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS;

void ShrinkToWidth(TGdCanvas& Canvas, WideStringView Text, int Width)
{
    TGdFont font = Canvas.GetFont();
    // Steps down one point at a time and stops at size 1 even if the text is still too wide.
    while (Canvas.TextWidth(Text) > Width && font.GetSize() >= 2) {
        font.SetSize(font.GetSize() - 1);
        Canvas.SetFont(font);
    }
}

WideString NumberOrHashes(const TGdCanvas& Canvas, WideStringView Text, int Width)
{
    if (Canvas.TextWidth(Text) <= Width) return WideString(Text);
    const int hash = std::max(1, Canvas.TextWidth(u"#"));
    // E.g. width 50 with a 7-pixel hash sign gives 7 signs.
    return WideString(static_cast<std::size_t>(std::max(0, Width / hash)), u'#');
}

void DrawLines(TGdCanvas& Canvas, const TRect& Rect, WideStringView Text, const TGdCellTextLayout& Layout)
{
    const int breakWidth = Layout.Wrap ? Rect.Width() : std::numeric_limits<int>::max();
    const std::vector<WideString> lines = BreakTextLines(Canvas.TextMetrics(), Canvas.GetFont(), Text, breakWidth);
    const TGdFontMetrics font = Canvas.GetFontMetrics();
    const int count = static_cast<int>(lines.size());
    int pitch = std::max(1, font.Height + font.ExternalLeading);
    // Rounds up so a partly fitting last line counts: height 40 with pitch 18 gives 3.
    const int fitting = (Rect.Height() + pitch - 1) / pitch;
    const int shown = std::min(count, fitting);

    int top = Rect.Top;
    int slotOffset = 0;
    switch (Layout.VertAlign) {
    case TGdGridVertAlign::vaTop: break;
    case TGdGridVertAlign::vaCenter: top = Rect.Top + (Rect.Height() - shown * pitch) / 2; break;
    case TGdGridVertAlign::vaBottom: top = Rect.Bottom - shown * pitch; break;
    case TGdGridVertAlign::vaJustify: {
        // Justify spreads all lines, not just the fitting ones, over the height, each slot at
        // least a font height with the line centred in it; e.g. height 60, 3 lines, font height
        // 14: slot 20, offset 3.
        const int slot = std::max(Rect.Height() / std::max(count, 1), font.Height);
        slotOffset = (slot - font.Height) / 2;
        pitch = slot;
        break;
    }
    }
    // Text taller than the rectangle starts at its top, never above it.
    top = std::max(top, Rect.Top);

    const unsigned flags = HorzFlag(Layout.HorzAlign) | LineFlags | DT_TOP;
    for (int i = 0; i < count && top < Rect.Bottom; ++i, top += pitch) {
        const WideString& line = lines[static_cast<std::size_t>(i)];
        // The last line is clipped at the rectangle's bottom.
        TRect lineRect{Rect.Left, top + slotOffset, Rect.Right, std::min(Rect.Bottom, top + slotOffset + pitch)};
        if (lineRect.IsEmpty()) break;
        Canvas.DrawText(WideStringView(line).substr(0, MaxLineLength), lineRect, flags);
    }
}

} // namespace

void DrawCellText(TGdCanvas& Canvas, const TRect& Rect, WideStringView Text, const TGdCellTextLayout& Layout)
{
    // E.g. a font at twice the screen's resolution gets a 4-pixel margin.
    const int margin = MulDiv(2, Canvas.GetFontPixelsPerInch(), ScreenPixelsPerInch);
    TRect inner = Rect.Inflate(-margin, -margin);
    if (inner.IsEmpty() || Text.empty()) return;

    const TGdFont font = Canvas.GetFont();
    const TGdBrush brush = Canvas.GetBrush();
    Canvas.SetBrush(TGdBrush::Clear());
    if (!Layout.Wrap && Text.find_first_of(u"\r\n") == WideStringView::npos) {
        const unsigned flags = HorzFlag(Layout.HorzAlign) | VertFlag(Layout.VertAlign) | LineFlags;
        if (Layout.Shrink) {
            ShrinkToWidth(Canvas, Text, inner.Width());
            Canvas.DrawText(Text, inner, flags);
        } else if (Layout.Number) {
            Canvas.DrawText(NumberOrHashes(Canvas, Text, inner.Width()), inner, flags);
        } else {
            Canvas.DrawText(Text, inner, flags);
        }
    } else {
        DrawLines(Canvas, inner, Text, Layout);
    }
    Canvas.SetFont(font);
    Canvas.SetBrush(brush);
}
