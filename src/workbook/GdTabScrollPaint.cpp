// Painting the tab strip: the navigation buttons, the overlapping tabs, the top line and the splitter.
#include "workbook/GdTabScrollControl.h"

#include <algorithm>

namespace {

constexpr TColor EdgeColor = 0xC7A592;
constexpr TColor HighlightColor = 0xFDF7F3;
constexpr TColor ArrowColor = 0x8B4215;
constexpr TColor CaptionColor = 0x8B4215;
constexpr TColor UpperBandFrom = 0xFAE7D8;
constexpr TColor UpperBandTo = 0xF9E6D6;
constexpr TColor LowerBandFrom = 0xF5D0B3;
constexpr TColor LowerBandTo = 0xF9E3D2;

// A tab's bottom edge is this much shorter than its top edge at each end.
constexpr int TabSlant = 8;
constexpr int CaptionLeft = 12;
constexpr int ArrowHalfHeight = 3; // the arrows are 7 pixels high
constexpr int ArrowWidth = 3;

// The two gradient bands over a rectangle: the upper one (h + 1) * 2 / 5 + 2 high.
void PaintBands(TGdCanvas& Canvas, const TRect& Area, int h)
{
    const int split = std::min(Area.Bottom, Area.Top + (h + 1) * 2 / 5 + 2);
    Canvas.GradientFill({Area.Left, Area.Top, Area.Right, split}, UpperBandFrom, UpperBandTo, TGdGradientDirection::gdVertical);
    Canvas.GradientFill({Area.Left, split, Area.Right, Area.Bottom}, LowerBandFrom, LowerBandTo, TGdGradientDirection::gdVertical);
}

void SetPenColor(TGdCanvas& Canvas, TColor Color) { Canvas.SetPen({Color, 1, TPenStyle::psSolid}); }

// A tab's outline: the top edge spans its width, the bottom edge is inset at both ends.
std::vector<TPoint> TabOutline(int Left, int Width, int h)
{
    return {{Left, 0}, {Left + Width, 0}, {Left + Width - TabSlant, h - 1}, {Left + TabSlant, h - 1}};
}

// The pixels of a tab, one span per row, following its slanted edges.
TGdRegion TabRegion(int Left, int Width, int h)
{
    std::vector<TRect> rows;
    for (int y = 0; y < h; ++y) {
        const int inset = h > 1 ? TabSlant * y / (h - 1) : 0;
        rows.push_back({Left + inset, y, Left + Width - inset, y + 1});
    }
    return TGdRegion::FromRects(rows);
}

// An arrow in a button cell: pointing left or right, with a bar at its tip for first and last.
void PaintArrow(TGdCanvas& Canvas, const TRect& Cell, bool PointsLeft, bool WithBar)
{
    const int cx = (Cell.Left + Cell.Right) / 2;
    const int cy = (Cell.Top + Cell.Bottom) / 2;
    const int tip = PointsLeft ? cx - ArrowWidth / 2 - 1 : cx + ArrowWidth / 2 + 1;
    const int base = PointsLeft ? tip + ArrowWidth : tip - ArrowWidth;
    Canvas.Polygon({{tip, cy}, {base, cy - ArrowHalfHeight}, {base, cy + ArrowHalfHeight}});
    if (!WithBar) return;
    const int bar = PointsLeft ? tip - 2 : tip + 1;
    Canvas.FillRect({bar, cy - ArrowHalfHeight, bar + 1, cy + ArrowHalfHeight + 1});
}

} // namespace

void TGdTabScrollControl::Paint(TGdCanvas& Canvas, const TRect& /*UpdateRect*/)
{
    const int h = ClientHeight();
    Canvas.SetBrush(TGdBrush::Solid(clBtnFace));
    Canvas.FillRect({0, 0, ClientWidth(), h});
    PaintNavigation(Canvas);
    PaintTabs(Canvas);
    SetPenColor(Canvas, EdgeColor);
    Canvas.MoveTo(NavWidth() - 1, 0);
    Canvas.LineTo(TabAreaRight(), 0);
    PaintSplitter(Canvas);
}

void TGdTabScrollControl::PaintNavigation(TGdCanvas& Canvas) const
{
    const int h = ClientHeight();
    const int nav = NavWidth();
    PaintBands(Canvas, {0, 2, nav, h - 2}, h);
    SetPenColor(Canvas, EdgeColor);
    Canvas.Polyline({{0, 1}, {nav, 1}});
    Canvas.Polyline({{0, h - 2}, {nav, h - 2}});
    SetPenColor(Canvas, HighlightColor);
    Canvas.Polyline({{0, 2}, {nav, 2}});
    Canvas.SetBrush(TGdBrush::Solid(ArrowColor));
    SetPenColor(Canvas, ArrowColor);
    for (int i = 0; i < 4; ++i) {
        const TRect cell{i * h, 0, (i + 1) * h, h};
        PaintArrow(Canvas, cell, i < 2, i == 0 || i == 3);
    }
}

void TGdTabScrollControl::PaintTabs(TGdCanvas& Canvas) const
{
    const int h = ClientHeight();
    const TGdRegion tabArea(TRect{NavWidth() + 1, 0, TabAreaRight(), h});
    const TGdRegion current = FTabIndex >= 0 ? TabRegion(TabLeft(FTabIndex), TabWidth(FTabIndex), h) : TGdRegion();
    TGdRegion previous;
    for (int i = 0; i < static_cast<int>(FTabs.size()); ++i) {
        const TGdRegion area = TabRegion(TabLeft(i), TabWidth(i), h);
        // A tab lies under the one before it and under the current tab.
        if (i != FTabIndex) PaintTab(Canvas, i, (area - previous - current) & tabArea);
        previous = area;
    }
    if (FTabIndex >= 0) PaintTab(Canvas, FTabIndex, current & tabArea);
}

void TGdTabScrollControl::PaintTab(TGdCanvas& Canvas, int Position, const TGdRegion& Area) const
{
    const int h = ClientHeight();
    const int left = TabLeft(Position);
    const int width = TabWidth(Position);
    const bool isCurrent = Position == FTabIndex;
    if (Area.IsEmpty()) return; // scrolled away or covered
    Canvas.SaveState();
    Canvas.SelectClipRegion(Area);
    Canvas.SetBrush(TGdBrush::Solid(isCurrent ? clWindow : clBtnFace));
    Canvas.SetPen({clNone, 1, TPenStyle::psClear});
    Canvas.Polygon(TabOutline(left, width, h));
    if (!isCurrent) PaintBands(Canvas, {left, 1, left + width + 1, h}, h);
    // The slanted and bottom edges, with a highlight inside them.
    SetPenColor(Canvas, EdgeColor);
    Canvas.Polyline({{left, 0}, {left + TabSlant, h - 1}, {left + width - TabSlant, h - 1}, {left + width, 0}});
    SetPenColor(Canvas, HighlightColor);
    Canvas.Polyline({{left + 1, 0}, {left + TabSlant, h - 2}, {left + width - TabSlant, h - 2}, {left + width - 1, 0}});
    if (!(isCurrent && IsRenaming())) {
        TGdFont font = FFont;
        font.SetColor(CaptionColor);
        font.SetStyle({});
        Canvas.SetFont(font);
        Canvas.SetBrush(TGdBrush::Clear());
        Canvas.TextOut(left + CaptionLeft, CaptionTop, FTabs[static_cast<std::size_t>(Position)].Caption);
    }
    Canvas.RestoreState();
}

void TGdTabScrollControl::PaintSplitter(TGdCanvas& Canvas) const
{
    Canvas.DrawGlyph({TabAreaRight(), 0, TabAreaRight() + SplitterWidth, ClientHeight() + 1}, TGdGlyphKind::gkPushButton, {});
}
