/*
 * Holds a rectangle of cells of one grid, stored with Right and Bottom exclusive, and applies
 * formatting to it. Every formatting call works on FormattedRects, so a subclass that returns more
 * rectangles widens each operation at once. EditFormat records one grid edit whose scope comes
 * from the line formats. SetBgColor and SetBorders use that path when any rectangle spans whole
 * lines; otherwise they change each cell, through the command sink when the grid has one.
 * RunAsOneStep wraps several steps in one compound command so they undo together.
 */
#include "grid/model/GdGridRange.h"

#include "grid/GXGrid.h"

#include <algorithm>

// Delegates with cell (1, 1), which is stored as {1, 1, 2, 2}.
TGdGridRange::TGdGridRange(TGdCustomGrid& Grid) : TGdGridRange(Grid, 1, 1, 1, 1) {}

// Right and Bottom are stored plus one: (2, 3, 4, 5) becomes {2, 3, 5, 6}, and GetRight gives 4
// back.
TGdGridRange::TGdGridRange(TGdCustomGrid& Grid, int Left, int Top, int Right, int Bottom)
    : FGrid(Grid), FRect{Left, Top, Right + 1, Bottom + 1}
{
}

// Client coordinates subtract the fixed line counts; with one fixed column, grid column 1 is
// client column 0.
int TGdGridRange::GetClientLeft() const { return GetLeft() - FGrid.GetFixedColCount(); }
int TGdGridRange::GetClientTop() const { return GetTop() - FGrid.GetFixedRowCount(); }
int TGdGridRange::GetClientRight() const { return GetRight() - FGrid.GetFixedColCount(); }
int TGdGridRange::GetClientBottom() const { return GetBottom() - FGrid.GetFixedRowCount(); }
int TGdGridRange::GetSheetIndex() const { return FGrid.GetSheetIndex(); }
int TGdGridRange::GetGlobalSheetIndex() const { return FGrid.GetGlobalSheetIndex(); }

// True only when the range runs from the first data row to the grid's last row; its columns are
// not checked.
bool TGdGridRange::IsFullCol() const
{
    return GetTop() == FGrid.GetFixedRowCount() && GetBottom() == FGrid.GetRowCount() - 1;
}

bool TGdGridRange::IsFullRow() const
{
    return GetLeft() == FGrid.GetFixedColCount() && GetRight() == FGrid.GetColCount() - 1;
}

// Compares against the inclusive bounds, so a rectangle equal to the range counts as contained.
bool TGdGridRange::ContainsRect(const TRect& Inclusive) const
{
    return Inclusive.Left >= GetLeft() && Inclusive.Top >= GetTop() && Inclusive.Right <= GetRight() &&
           Inclusive.Bottom <= GetBottom();
}

// Row-major order: Proc sees each position exactly once, left to right within each row.
void TGdGridRange::ForEachCell(const std::function<void(TGdCell&)>& Proc)
{
    for (int row = GetTop(); row <= GetBottom(); ++row)
        for (int col = GetLeft(); col <= GetRight(); ++col) Proc(FGrid.Cells(col, row));
}

void TGdGridRange::Invalidate()
{
    // With row select the repaint widens to every data column of the covered rows.
    if (FGrid.GetOptions().Contains(goRowSelect))
        FGrid.InvalidateCells({FGrid.GetFixedColCount(), GetTop(), FGrid.GetColCount() - 1, GetBottom()});
    else
        FGrid.InvalidateCells(GetInclusiveRect());
}

// Overriding this is what makes every formatting call cover more rectangles.
std::vector<TRect> TGdGridRange::FormattedRects() const { return {GetInclusiveRect()}; }

void TGdGridRange::EditFormat(const char16_t* Text, const TGdFormatChange& Change) const
{
    // The list is taken once so the edit scope and the formatting loop see the same rectangles.
    const std::vector<TRect> rects = FormattedRects();
    // Formatting runs inside RecordEdit, so all rectangles are recorded as one edit named Text.
    FGrid.RecordEdit(TGdLineFormats(FGrid).FormatScope(rects), Text, [&] {
        for (const TRect& rect : rects) FormatRect(FGrid, rect, Change);
    });
}

// One whole-line rectangle is enough to send all rectangles through the line-format path.
bool TGdGridRange::FormatsWholeLines() const
{
    const TGdLineFormats lines(FGrid);
    const std::vector<TRect> rects = FormattedRects();
    return std::any_of(rects.begin(), rects.end(), [&lines](const TRect& rect) { return lines.IsFullColumns(rect) || lines.IsFullRows(rect); });
}

void TGdGridRange::SetHorzAlign(TGdGridHorzAlign Align)
{
    // The change pair holds a style change and an empty font change; SetFontStyles fills the other
    // slot.
    EditFormat(u"设置对齐方式", {[Align](TGdGridStyle& style) { style.SetHorzAlign(Align); }, {}});
}

void TGdGridRange::SetVertAlign(TGdGridVertAlign Align)
{
    EditFormat(u"设置对齐方式", {[Align](TGdGridStyle& style) { style.SetVertAlign(Align); }, {}});
}

void TGdGridRange::SetWrapText(bool Wrap)
{
    EditFormat(u"自动换行", {[Wrap](TGdGridStyle& style) { style.SetWrapText(Wrap); }, {}});
}

void TGdGridRange::SetShrinkToFit(bool Shrink)
{
    EditFormat(u"缩小字体填充", {[Shrink](TGdGridStyle& style) { style.SetShrinkToFit(Shrink); }, {}});
}

void TGdGridRange::SetFontStyles(TFontStyles Styles)
{
    EditFormat(u"设置字体", {{}, [Styles](TGdFont& font) { font.SetStyle(Styles); }});
}

// Without WithHistory or a sink, Steps simply runs. On an exception the compound is closed before
// rethrowing, so the sink is not left open.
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

// The rectangle is passed with each cell so Change can tell which edges the cell lies on.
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
    if (FormatsWholeLines()) {
        EditFormat(u"单元格格式", {[Color](TGdGridStyle& style) { style.SetBgColor(Color); }, {}});
        return;
    }
    FormatThroughHistory(u"单元格格式", [this, Color](TGdCell& cell, const TRect&) {
        // With a sink each cell's change becomes a recorded command; without one the color is set
        // on the cell directly.
        if (IGdGridCommandSink* sink = FGrid.GetCommandSink())
            sink->SetCellBackground(cell, Color);
        else
            cell.SetColor(Color);
    });
}

// Diagonal slots pass straight through from Sides. A cell on an outer edge takes that side only
// from Sides; elsewhere it takes it from the matching Inner flag. Example: Sides bsLeft|bsTop,
// InnerVertical on, InnerHorizontal off, in a range at least two columns wide and three rows tall:
// a cell in the first column and second row gets bsLeft and bsRight, no top or bottom.
TGdBorderSlots TGdGridRange::TBorderRule::SlotsAt(bool LeftEdge, bool TopEdge, bool RightEdge, bool BottomEdge) const
{
    TGdBorderSlots slots = Sides & AllDiagonalSlots;
    if (LeftEdge ? (Sides & bsLeft) != 0 : InnerVertical) slots |= bsLeft;
    if (TopEdge ? (Sides & bsTop) != 0 : InnerHorizontal) slots |= bsTop;
    if (RightEdge ? (Sides & bsRight) != 0 : InnerVertical) slots |= bsRight;
    if (BottomEdge ? (Sides & bsBottom) != 0 : InnerHorizontal) slots |= bsBottom;
    return slots;
}

// Edges are tested against the inclusive rectangle; a one-cell rectangle lies on all four edges,
// so it takes only Sides.
TGdBorderSlots TGdGridRange::TBorderRule::SlotsAt(const TRect& Rect, int Col, int Row) const
{
    return SlotsAt(Col == Rect.Left, Row == Rect.Top, Col == Rect.Right, Row == Rect.Bottom);
}

TGdFormatChange TGdGridRange::TBorderRule::Change(TGdBorderSlots Slots) const
{
    // Pen and Color are read through this when the change runs, so the rule must still exist at
    // that point.
    return {[this, Slots](TGdGridStyle& style) { style.SetBorders(Slots, Pen, Color); }, {}};
}

void TGdGridRange::SetBorders(TGdBorderSlots Sides, std::uint8_t Pen, TColor Color, bool InnerHorizontal, bool InnerVertical)
{
    // Nothing to set or remove when sides, pen and color are all zero.
    if (Sides == 0 && Pen == 0 && Color == 0) return;
    const TBorderRule rule{Sides, Pen, Color, InnerHorizontal, InnerVertical};
    if (FormatsWholeLines()) {
        const std::vector<TRect> rects = FormattedRects();
        // Uses the same recorded scope as EditFormat, but BorderLines replaces FormatRect because
        // each line needs its own slots.
        FGrid.RecordEdit(TGdLineFormats(FGrid).FormatScope(rects), u"边框", [&] {
            for (const TRect& rect : rects) BorderLines(rect, rule);
        });
        return;
    }
    FormatThroughHistory(u"边框", [&](TGdCell& cell, const TRect& rect) {
        // Slots depend on where the cell lies in its own rectangle; a cell that gets none is
        // skipped, so no empty change is recorded.
        const TGdBorderSlots slots = rule.SlotsAt(rect, cell.GetCol(), cell.GetRow());
        if (slots == 0) return;
        if (IGdGridCommandSink* sink = FGrid.GetCommandSink())
            sink->SetCellBorders(cell, slots, Pen, Color);
        else
            cell.ChangeStyle([&](TGdGridStyle& style) { style.SetBorders(slots, Pen, Color); });
    });
}

// Whole lines: each line takes the lines its inner positions get; the positions on the
// rectangle's two far edges across the lines get theirs as cells where they differ.
void TGdGridRange::BorderLines(const TRect& Rect, const TBorderRule& Rule) const
{
    const TGdLineFormats lines(FGrid);
    // Formats one cell only when its slots are nonzero and differ from what its whole line already
    // received.
    const auto position = [&](int col, int row, TGdBorderSlots lineSlots) {
        const TGdBorderSlots slots = Rule.SlotsAt(Rect, col, row);
        if (slots != 0 && slots != lineSlots) ApplyFormatChange(FGrid.Cells(col, row), Rule.Change(slots));
    };
    // Formats a whole column or row and returns its slots, so the end positions can be compared
    // with them.
    const auto line = [&](const TRect& lineRect, TGdBorderSlots slots) {
        if (slots != 0) FormatRect(FGrid, lineRect, Rule.Change(slots));
        return slots;
    };
    if (lines.IsFullColumns(Rect)) {
        for (int col = Rect.Left; col <= Rect.Right; ++col) {
            // Top and bottom are passed as not-edges, so the column takes its left, right and
            // inner-horizontal lines. The first and last positions then get Sides' top or bottom
            // as cells. Example: Sides bsTop with InnerHorizontal off gives the column nothing
            // horizontal, and only its top cell gets bsTop.
            const TGdBorderSlots slots = line({col, Rect.Top, col, Rect.Bottom}, Rule.SlotsAt(col == Rect.Left, false, col == Rect.Right, false));
            position(col, Rect.Top, slots);
            position(col, Rect.Bottom, slots);
        }
    } else if (lines.IsFullRows(Rect)) {
        for (int row = Rect.Top; row <= Rect.Bottom; ++row) {
            // Mirrors the column case: each row takes its vertical slots, and its first and last
            // positions are corrected as cells.
            const TGdBorderSlots slots = line({Rect.Left, row, Rect.Right, row}, Rule.SlotsAt(false, row == Rect.Top, false, row == Rect.Bottom));
            position(Rect.Left, row, slots);
            position(Rect.Right, row, slots);
        }
    } else {
        // A rectangle not spanning lines is done position by position; line slots 0 lets any
        // nonzero slots apply.
        for (int row = Rect.Top; row <= Rect.Bottom; ++row)
            for (int col = Rect.Left; col <= Rect.Right; ++col) position(col, row, 0);
    }
}
