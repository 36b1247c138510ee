#include "grid/model/GdGridRange.h"

#include "grid/GXGrid.h"

#include <algorithm>

TGdGridRange::TGdGridRange(TGdCustomGrid& Grid) : TGdGridRange(Grid, 1, 1, 1, 1) {}

TGdGridRange::TGdGridRange(TGdCustomGrid& Grid, int Left, int Top, int Right, int Bottom)
    : FGrid(Grid), FRect{Left, Top, Right + 1, Bottom + 1}
{
}

int TGdGridRange::GetClientLeft() const { return GetLeft() - FGrid.GetFixedColCount(); }
int TGdGridRange::GetClientTop() const { return GetTop() - FGrid.GetFixedRowCount(); }
int TGdGridRange::GetClientRight() const { return GetRight() - FGrid.GetFixedColCount(); }
int TGdGridRange::GetClientBottom() const { return GetBottom() - FGrid.GetFixedRowCount(); }
int TGdGridRange::GetSheetIndex() const { return FGrid.GetSheetIndex(); }
int TGdGridRange::GetGlobalSheetIndex() const { return FGrid.GetGlobalSheetIndex(); }

bool TGdGridRange::IsFullCol() const
{
    return GetTop() == FGrid.GetFixedRowCount() && GetBottom() == FGrid.GetRowCount() - 1;
}

bool TGdGridRange::IsFullRow() const
{
    return GetLeft() == FGrid.GetFixedColCount() && GetRight() == FGrid.GetColCount() - 1;
}

bool TGdGridRange::ContainsRect(const TRect& Inclusive) const
{
    return Inclusive.Left >= GetLeft() && Inclusive.Top >= GetTop() && Inclusive.Right <= GetRight() &&
           Inclusive.Bottom <= GetBottom();
}

void TGdGridRange::ForEachCell(const std::function<void(TGdCell&)>& Proc)
{
    for (int row = GetTop(); row <= GetBottom(); ++row)
        for (int col = GetLeft(); col <= GetRight(); ++col) Proc(FGrid.Cells(col, row));
}

void TGdGridRange::Invalidate()
{
    if (FGrid.GetOptions().Contains(goRowSelect))
        FGrid.InvalidateCells({FGrid.GetFixedColCount(), GetTop(), FGrid.GetColCount() - 1, GetBottom()});
    else
        FGrid.InvalidateCells(GetInclusiveRect());
}

std::vector<TRect> TGdGridRange::FormattedRects() const { return {GetInclusiveRect()}; }

void TGdGridRange::ForEachFormattedCell(const std::function<void(TGdCell&)>& Proc) const
{
    for (const TRect& rect : FormattedRects())
        for (int row = rect.Top; row <= rect.Bottom; ++row)
            for (int col = rect.Left; col <= rect.Right; ++col) Proc(FGrid.Cells(col, row));
}

void TGdGridRange::EditFormattedCells(const char16_t* Text, const std::function<void(TGdCell&)>& Change) const
{
    TGdEditScope scope;
    scope.CellRects = FormattedRects();
    FGrid.RecordEdit(scope, Text, [&] { ForEachFormattedCell(Change); });
}

void TGdGridRange::SetHorzAlign(TGdGridHorzAlign Align)
{
    EditFormattedCells(u"设置对齐方式", [Align](TGdCell& cell) { cell.ChangeStyle([Align](TGdGridStyle& style) { style.SetHorzAlign(Align); }); });
}

void TGdGridRange::SetVertAlign(TGdGridVertAlign Align)
{
    EditFormattedCells(u"设置对齐方式", [Align](TGdCell& cell) { cell.ChangeStyle([Align](TGdGridStyle& style) { style.SetVertAlign(Align); }); });
}

void TGdGridRange::SetWrapText(bool Wrap)
{
    EditFormattedCells(u"自动换行", [Wrap](TGdCell& cell) { cell.ChangeStyle([Wrap](TGdGridStyle& style) { style.SetWrapText(Wrap); }); });
}

void TGdGridRange::SetShrinkToFit(bool Shrink)
{
    EditFormattedCells(u"缩小字体填充", [Shrink](TGdCell& cell) { cell.ChangeStyle([Shrink](TGdGridStyle& style) { style.SetShrinkToFit(Shrink); }); });
}

void TGdGridRange::SetFontStyles(TFontStyles Styles)
{
    EditFormattedCells(u"设置字体", [Styles](TGdCell& cell) {
        TGdFont font = cell.GetFont();
        font.SetStyle(Styles);
        cell.SetFont(font);
    });
}

void TGdGridRange::RunAsOneStep(const char16_t* Text, bool WithHistory, const std::function<void()>& Steps) const
{
    IGdGridCommandSink* sink = WithHistory ? FGrid.GetCommandSink() : nullptr;
    if (sink) sink->BeginCompound(FGrid, Text);
    try {
        Steps();
    } catch (...) {
        if (sink) sink->EndCompound();
        throw;
    }
    if (sink) sink->EndCompound();
}

void TGdGridRange::FormatThroughHistory(const char16_t* Text, const std::function<void(TGdCell&, const TRect&)>& Change)
{
    RunAsOneStep(Text, true, [&] {
        for (const TRect& rect : FormattedRects())
            for (int row = rect.Top; row <= rect.Bottom; ++row)
                for (int col = rect.Left; col <= rect.Right; ++col) Change(FGrid.Cells(col, row), rect);
    });
}

void TGdGridRange::SetBgColor(TColor Color)
{
    FormatThroughHistory(u"单元格格式", [this, Color](TGdCell& cell, const TRect&) {
        if (IGdGridCommandSink* sink = FGrid.GetCommandSink())
            sink->SetCellBackground(cell, Color);
        else
            cell.SetColor(Color);
    });
}

void TGdGridRange::SetBorders(TGdBorderSlots Sides, std::uint8_t Pen, TColor Color, bool InnerHorizontal, bool InnerVertical)
{
    if (Sides == 0 && Pen == 0 && Color == 0) return;
    FormatThroughHistory(u"边框", [&](TGdCell& cell, const TRect& rect) {
        const int col = cell.GetCol();
        const int row = cell.GetRow();
        TGdBorderSlots slots = Sides & AllDiagonalSlots;
        if (col == rect.Left ? (Sides & bsLeft) != 0 : InnerVertical) slots |= bsLeft;
        if (row == rect.Top ? (Sides & bsTop) != 0 : InnerHorizontal) slots |= bsTop;
        if (col == rect.Right ? (Sides & bsRight) != 0 : InnerVertical) slots |= bsRight;
        if (row == rect.Bottom ? (Sides & bsBottom) != 0 : InnerHorizontal) slots |= bsBottom;
        if (slots == 0) return;
        if (IGdGridCommandSink* sink = FGrid.GetCommandSink())
            sink->SetCellBorders(cell, slots, Pen, Color);
        else
            cell.ChangeStyle([&](TGdGridStyle& style) { style.SetBorders(slots, Pen, Color); });
    });
}
