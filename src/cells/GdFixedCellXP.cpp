/*
 * Paints header cells in TGxFixedCellXP's look. Header-row cells get a flat fill, a separator and,
 * on the last header row, three bottom lines. Highlighted row headers of the last header column
 * get a lightened highlight fill and a frame. Every other position, and any empty or printed one,
 * is painted by TGxProFixedCell.
 */
#include "cells/GdStdCells.h"

#include "cells/GdFixedCellParts.h"
#include "grid/GXGrid.h"

#include <array>

namespace {

constexpr TColor SeparatorShade = 0x00B2C5C7;
constexpr TColor SelectedRowFrame = 0x006A240A;
constexpr std::array<TColor, 3> HotBottomLines{0x0000A9F9, 0x0047C2FC, 0x0019B1F9};
constexpr std::array<TColor, 3> BottomLines{0x00CDDEE2, 0x00C2D2D6, 0x00B8C7CB};

void Line(TGdCanvas& Canvas, TColor Color, TPoint From, TPoint To)
{
    Canvas.SetPen({Color, 1, TPenStyle::psSolid});
    Canvas.Polyline({From, To});
}

// Two thirds of the way from the colour to white.
TColor Lightened(TColor Color)
{
    // Example: a channel of 0 becomes 0 + 255 * 2 / 3 = 170, 90 becomes 90 + 165 * 2 / 3 = 200,
    // and 255 stays 255.
    const auto light = [](int c) { return static_cast<std::uint8_t>(c + (255 - c) * 2 / 3); };
    return RGB(light(GetRValue(Color)), light(GetGValue(Color)), light(GetBValue(Color)));
}

void PaintColumnHeader(const TGdCellPaint& Paint, bool Hot)
{
    TGdCanvas& canvas = Paint.Canvas;
    const TRect& r = Paint.Rect;
    const bool lastCol = Paint.Col == Paint.Grid.GetColCount() - 1;
    canvas.SetBrush(TGdBrush::Solid(Hot ? Paint.Grid.GetColor() : clBtnFace));
    // The fill starts one pixel left of the rectangle and, except in the last column, ends one
    // pixel past it, covering the seams between headers; a hot header takes the grid's colour
    // instead of clBtnFace.
    canvas.FillRect({r.Left - 1, r.Top, lastCol ? r.Right : r.Right + 1, r.Bottom});
    if (!Hot && !lastCol) {
        // The two-pixel separator is inset 3 pixels at top and bottom, and is left out on a hot
        // header and in the last column.
        Line(canvas, SeparatorShade, {r.Right - 2, r.Top + 3}, {r.Right - 2, r.Bottom - 3});
        Line(canvas, clWhite, {r.Right - 1, r.Top + 3}, {r.Right - 1, r.Bottom - 3});
    }
    if (Paint.Row == Paint.Grid.GetFixedRowCount() - 1) {
        const std::array<TColor, 3>& lines = Hot ? HotBottomLines : BottomLines;
        // The three lines fill the bottom three pixel rows, from r.Bottom - 3 to r.Bottom - 1.
        for (int i = 0; i < 3; ++i) Line(canvas, lines[i], {r.Left, r.Bottom - 3 + i}, {r.Right, r.Bottom - 3 + i});
    }
    PaintFixedCellCaption(Paint);
}

void PaintSelectedRowHeader(const TGdCellPaint& Paint)
{
    TGdCanvas& canvas = Paint.Canvas;
    const TRect& r = Paint.Rect;
    // The highlight colour is snapped to the canvas's nearest colour before it is lightened.
    canvas.SetBrush(TGdBrush::Solid(Lightened(canvas.NearestColor(clHighlight))));
    canvas.FillRect(r);
    canvas.SetPen({SelectedRowFrame, 1, TPenStyle::psSolid});
    canvas.Polyline({{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left - 1, r.Bottom - 1}});
    PaintFixedCellCaption(Paint);
    // The inversion comes after the caption, so the caption is inverted with the fill.
    if (Paint.Grid.GetSelection().IsFullRow()) canvas.InvertRect(r);
}

} // namespace

void TGxFixedCellXP::PaintPosition(const TGdCellPaint& Paint)
{
    if (Paint.Rect.IsEmpty() || Paint.Printing) {
        TGxProFixedCell::PaintPosition(Paint);
        return;
    }
    const TGdFixedCellState state = FixedCellState(Paint);
    const bool hot = state == fcsHot || state == fcsHighlightHot;
    const bool selectedRowHeader = Paint.Col == Paint.Grid.GetFixedColCount() - 1 && !Paint.InFixedRow() &&
                                   (state == fcsHighlight || state == fcsHighlightHot);
    // The header-row test comes first, so every header-row cell, the corner included, takes the
    // column-header look, hot or not.
    if (Paint.InFixedRow())
        PaintColumnHeader(Paint, hot);
    else if (selectedRowHeader)
        PaintSelectedRowHeader(Paint);
    else
        TGxProFixedCell::PaintPosition(Paint);
}
