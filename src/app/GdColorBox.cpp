/*
 * Draws a colour palette with an optional Auto strip on top, and tracks which entry is chosen. The
 * swatches sit in an eight-column grid with a gap below the fifth row. CellRect derives every
 * swatch's place from the control size and strip height, and both Paint and IndexAt use it.
 * Pressing or dragging with the left button changes the active index through SetActiveIndex, which
 * fires OnChange. Releasing over the strip or a swatch fires OnClick. Index -1 means the Auto
 * strip, and SelectedColor then returns clNone.
 */
#include "app/GdColorBox.h"

#include "platform/GdTextMetrics.h"

namespace {

constexpr int Columns = 8;
constexpr int Rows = 7;
constexpr int RowsAboveGap = 5;
constexpr int Gap = 7;
constexpr int CellInset = 4;

// Red goes in the low byte, then green, then blue. Example: Rgb(255, 96, 0) is 0x0060FF.
constexpr TColor Rgb(int r, int g, int b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); }

// A 1-pixel bevel: raised shows the light edge top-left, pushed the dark one.
void DrawEdge(TGdCanvas& Canvas, const TRect& Rect, bool Pushed)
{
    const TColor light = Pushed ? clBtnShadow : clBtnHighlight;
    const TColor dark = Pushed ? clBtnHighlight : clBtnShadow;
    Canvas.SetPen({light, 1, TPenStyle::psSolid});
    Canvas.Polyline({{Rect.Left, Rect.Bottom - 1}, {Rect.Left, Rect.Top}, {Rect.Right - 1, Rect.Top}});
    Canvas.SetPen({dark, 1, TPenStyle::psSolid});
    // The dark edge ends one pixel left of Rect.Left, so it meets the light edge's corner.
    Canvas.Polyline({{Rect.Right - 1, Rect.Top}, {Rect.Right - 1, Rect.Bottom - 1}, {Rect.Left - 1, Rect.Bottom - 1}});
}

} // namespace

const TGdColorPalette& StandardColorPalette()
{
    static const TGdColorPalette palette{
        Rgb(0, 0, 0),       Rgb(146, 48, 0),    Rgb(48, 48, 0),     Rgb(0, 48, 0),      Rgb(0, 48, 96),
        Rgb(0, 0, 127),     Rgb(48, 48, 146),   Rgb(48, 48, 48),    Rgb(127, 0, 0),     Rgb(255, 96, 0),
        Rgb(127, 127, 0),   Rgb(0, 127, 0),     Rgb(0, 127, 127),   Rgb(0, 0, 255),     Rgb(96, 96, 146),
        Rgb(127, 127, 127), Rgb(255, 0, 0),     Rgb(255, 146, 0),   Rgb(146, 200, 0),   Rgb(48, 151, 96),
        Rgb(48, 200, 200),  Rgb(48, 96, 255),   Rgb(127, 0, 127),   Rgb(146, 146, 146), Rgb(255, 0, 255),
        Rgb(255, 200, 0),   Rgb(255, 255, 0),   Rgb(0, 255, 0),     Rgb(0, 255, 255),   Rgb(0, 200, 255),
        Rgb(146, 48, 96),   Rgb(191, 191, 191), Rgb(255, 151, 200), Rgb(255, 200, 146), Rgb(255, 255, 146),
        Rgb(200, 255, 200), Rgb(200, 255, 255), Rgb(146, 200, 255), Rgb(200, 151, 255), Rgb(255, 255, 255),
        Rgb(146, 151, 255), Rgb(146, 48, 96),   Rgb(255, 255, 200), Rgb(200, 255, 255), Rgb(96, 0, 96),
        Rgb(255, 127, 127), Rgb(0, 100, 200),   Rgb(200, 200, 255), Rgb(0, 0, 127),     Rgb(255, 0, 255),
        Rgb(255, 255, 0),   Rgb(0, 255, 255),   Rgb(127, 0, 127),   Rgb(127, 0, 0),     Rgb(0, 127, 127),
        Rgb(0, 0, 255)};
    return palette;
}

void TGdColorBox::SetActiveIndex(int Index)
{
    // Indices below -1 are ignored. Indices past the palette fall back to -1. Setting the current
    // index again fires no OnChange.
    if (Index < -1) return;
    if (Index >= ColorBoxColors) Index = -1;
    if (Index == FActiveIndex) return;
    FActiveIndex = Index;
    if (OnChange) OnChange(*this);
    Invalidate();
}

void TGdColorBox::SetShowAuto(bool Value)
{
    if (Value == FShowAuto) return;
    FShowAuto = Value;
    Invalidate();
}

TColor TGdColorBox::SelectedColor() const
{
    return FActiveIndex < 0 ? clNone : FPalette[static_cast<std::size_t>(FActiveIndex)];
}

void TGdColorBox::SelectColor(TColor Color)
{
    for (int i = 0; i < ColorBoxColors; ++i)
        if (FPalette[static_cast<std::size_t>(i)] == Color) return SetActiveIndex(i);
    SetActiveIndex(-1);
}

int TGdColorBox::AutoHeight(const IGdTextMetrics& Metrics) { return Metrics.FontMetrics(TGdFont()).Height + 9; }

TSize TGdColorBox::Size() const
{
    return Host() ? Host()->ClientSize() : TSize{DefaultWidth, DefaultHeight};
}

int TGdColorBox::StripHeight() const
{
    if (!FShowAuto) return 0;
    // Without a host, the strip is 21 pixels high.
    return Host() ? AutoHeight(Host()->TextMetrics()) : 21;
}

TRect TGdColorBox::AutoRect() const { return FShowAuto ? TRect{0, 0, Size().cx, StripHeight()} : TRect{}; }

TRect TGdColorBox::CellRect(int Index) const
{
    const TSize size = Size();
    const int width = size.cx / Columns;
    // The gap is taken out before dividing, so leftover pixels stay below the last row. Example: a
    // 160 by 200 control with a 21-pixel strip gives cells 20 wide and (200-21-7)/7 = 24 high.
    // Index 42 (row 5, column 2) then sits at left 40, top 21+120+7 = 148.
    const int height = (size.cy - StripHeight() - Gap) / Rows;
    const int row = Index / Columns;
    const int top = StripHeight() + row * height + (row >= RowsAboveGap ? Gap : 0);
    const int left = (Index % Columns) * width;
    return {left, top, left + width, top + height};
}

std::optional<int> TGdColorBox::IndexAt(int X, int Y) const
{
    // The strip is tested first and gives -1. Points in the gap or in leftover pixels give
    // nothing, so they leave the selection as it is.
    if (AutoRect().Contains({X, Y})) return -1;
    for (int i = 0; i < ColorBoxColors; ++i)
        if (CellRect(i).Contains({X, Y})) return i;
    return std::nullopt;
}

void TGdColorBox::Invalidate()
{
    if (Host()) Host()->Invalidate({0, 0, Size().cx, Size().cy});
}

void TGdColorBox::Paint(TGdCanvas& Canvas, const TRect&)
{
    const TSize size = Size();
    Canvas.SetBrush(TGdBrush::Solid(clBtnFace));
    Canvas.FillRect({0, 0, size.cx, size.cy});
    if (FShowAuto) {
        TRect strip = AutoRect().Inflate(-2, -2);
        DrawEdge(Canvas, strip, FActiveIndex == -1);
        Canvas.SetBrush(TGdBrush::Clear());
        Canvas.SetFont(TGdFont());
        Canvas.DrawText(u"Auto", strip, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // The top of the gap is found from the first cell below it, so the etched separator follows
    // the same layout as the cells.
    const int gapTop = CellRect(RowsAboveGap * Columns).Top - Gap;
    Canvas.SetPen({clBtnShadow, 1, TPenStyle::psSolid});
    // A shadow line with a highlight line just below it, both in the middle of the gap, draws the
    // separator as an etched groove.
    Canvas.Polyline({{2, gapTop + Gap / 2}, {size.cx - 2, gapTop + Gap / 2}});
    Canvas.SetPen({clBtnHighlight, 1, TPenStyle::psSolid});
    Canvas.Polyline({{2, gapTop + Gap / 2 + 1}, {size.cx - 2, gapTop + Gap / 2 + 1}});
    for (int i = 0; i < ColorBoxColors; ++i) {
        const TRect cell = CellRect(i);
        // The active cell is drawn pushed. The auto strip above is drawn pushed when the index is
        // -1.
        if (i == FActiveIndex) DrawEdge(Canvas, cell, true);
        const TRect swatch = cell.Inflate(-CellInset, -CellInset);
        // The raised frame sits one pixel outside the swatch, so the fill below leaves it visible.
        DrawEdge(Canvas, swatch.Inflate(1, 1), false);
        Canvas.SetBrush(TGdBrush::Solid(FPalette[static_cast<std::size_t>(i)]));
        Canvas.FillRect(swatch);
    }
}

void TGdColorBox::MouseDown(TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button != TMouseButton::mbLeft) return;
    // Tracking starts even when the press misses every cell, so dragging onto a swatch still
    // selects it.
    FTracking = true;
    if (const auto index = IndexAt(X, Y)) SetActiveIndex(*index);
}

void TGdColorBox::MouseMove(TShiftState Shift, int X, int Y)
{
    // A move selects only while the left button is held and a press started tracking.
    if (!FTracking || !Shift.Contains(ssLeft)) return;
    if (const auto index = IndexAt(X, Y)) SetActiveIndex(*index);
}

void TGdColorBox::MouseUp(TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button != TMouseButton::mbLeft || !FTracking) return;
    FTracking = false;
    // OnClick fires only when the release lands on the strip or a swatch, not in the gap.
    if (IndexAt(X, Y) && OnClick) OnClick(*this);
}
