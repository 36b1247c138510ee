/*
 * Lays out and handles a radio-group cell. RadioLayout splits the cell rectangle into a
 * column-major grid of item slots; painting uses it to place glyphs and captions, and mouse
 * releases use it to find the item hit. A choice, by click or digit key, is offered to the grid's
 * edit check as the index's text and committed through InputCellValue, whose callback sets the
 * integer value. The column count is stored in cell settings as 0 when it is 1.
 */
#include "cells/GdRadioBoxCell.h"

#include "cells/GdCellGlyphs.h"
#include "grid/view/GdCellPaint.h"
#include "grid/view/GdDrawCellText.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <string>

namespace {

// Division rounding toward minus infinity, so that points left of or above the first item never
// land in it.
int FloorDiv(int A, int B) { return A >= 0 ? A / B : -((-A + B - 1) / B); }

} // namespace

TRect TGdRadioLayout::GlyphRect(int Index) const
{
    // Items fill columns top to bottom: with Rows = 3, index 4 falls in column 1, row 1.
    const int col = Index / Rows;
    const int row = Index % Rows;
    const int left = Cell.Left + Margin + col * ColWidth;
    const int top = Cell.Top + row * RowHeight + (RowHeight - Glyph) / 2;
    return {left, top, left + Glyph, top + Glyph};
}

int TGdRadioLayout::ItemAt(int X, int Y) const
{
    // Negative offsets floor to -1 instead of truncating to 0: an offset of -5 with ColWidth 40
    // gives column -1, so a point left of the first column is rejected.
    const int col = FloorDiv(X - Cell.Left - Margin, ColWidth);
    const int row = FloorDiv(Y - Cell.Top, RowHeight);
    if (col < 0 || col >= Columns || row < 0 || row >= Rows) return -1;
    const int index = row + col * Rows;
    // The last column can have empty slots: 5 items in 2 columns give 3 rows, and slot 5 holds no
    // item.
    if (index >= Count) return -1;
    // Only a point within the glyph grown by the margin on each side counts; a point on the
    // caption returns -1.
    return GlyphRect(index).Inflate(Margin, Margin).Contains({X, Y}) ? index : -1;
}

std::optional<TGdRadioLayout> RadioLayout(const TRect& Cell, int Count, int Columns, int Zoom)
{
    if (Count <= 0) return std::nullopt;
    const int columns = std::max(Columns, 1);
    // Ceiling division: 7 items in 3 columns need 3 rows.
    const int rows = (Count + columns - 1) / columns;
    // The margin and the glyph size scale with the zoom percentage, e.g. 150 gives one and a half
    // times the base size.
    const int margin = MulDiv(GlyphMargin, Zoom, 100);
    const int colWidth = (Cell.Width() - 2 * margin) / columns;
    const int rowHeight = Cell.Height() / rows;
    if (colWidth <= 0 || rowHeight <= 0) return std::nullopt;
    return TGdRadioLayout{Cell, Count, columns, rows, colWidth, rowHeight, MulDiv(GlyphSize, Zoom, 100), margin};
}

void TGdRadioBoxCell::PaintPosition(const TGdCellPaint& Paint)
{
    // When the painted cell is not a radio cell, cell is null and the layout uses one column.
    const auto* cell = dynamic_cast<const TGdRadioBoxCell*>(Paint.Cell);
    const std::vector<WideString>& items = ShownItems(Paint.Grid, cell, Paint.Col, Paint.Row);
    const std::optional<TGdRadioLayout> layout =
        RadioLayout(Paint.Rect, static_cast<int>(items.size()), cell ? cell->FColumns : 1, Paint.ScalePercent());
    if (!layout) return;
    // An index that matches no item leaves every glyph unchecked.
    const int chosen = CellIndexValue(Paint.Cell);
    TGdCanvas& canvas = Paint.Canvas;
    canvas.SetFont(Paint.Font());
    const TGdCellTextLayout textLayout{TGdGridHorzAlign::haLeft, TGdGridVertAlign::vaCenter, false, false};
    for (int i = 0; i < layout->Count; ++i) {
        const TRect glyph = layout->GlyphRect(i);
        canvas.DrawGlyph(glyph, TGdGlyphKind::gkRadioButton, i == chosen ? TGdGlyphState{gsChecked} : TGdGlyphState{});
        // The caption band is the item's whole row height, from the glyph's right plus the margin
        // to the cell's right edge.
        const int bandTop = Paint.Rect.Top + (i % layout->Rows) * layout->RowHeight;
        const TRect text{glyph.Right + layout->Margin, bandTop, Paint.Rect.Right, bandTop + layout->RowHeight};
        if (!text.IsEmpty() && Paint.DefaultTextDraw(items[static_cast<std::size_t>(i)]))
            DrawCellText(canvas, text, items[static_cast<std::size_t>(i)], textLayout);
    }
}

void TGdRadioBoxCell::SetColumns(int Columns)
{
    // A count below 1 is rejected before anything changes; an equal count skips the repaint.
    if (Columns < 1) throw EGdError(u"单选框列数必须大于0");
    if (Columns == FColumns) return;
    FColumns = Columns;
    Invalidate();
}

std::optional<TGdRadioLayout> TGdRadioBoxCell::Layout() const
{
    const std::vector<WideString>& items = ShownItems(GetGrid(), this, GetCol(), GetRow());
    return RadioLayout(GetGrid().CellInsideRect(GetCol(), GetRow()), static_cast<int>(items.size()), FColumns, GetGrid().GetZoom());
}

void TGdRadioBoxCell::MouseUp(TMouseButton Button, TShiftState, int X, int Y)
{
    // Only a left release on the current cell, when it can be edited, chooses an item.
    if (Button != TMouseButton::mbLeft || !IsCurrentPosition(GetGrid(), GetCol(), GetRow()) || !CanEdit()) return;
    const std::optional<TGdRadioLayout> layout = Layout();
    if (!layout) return;
    const int index = layout->ItemAt(X, Y);
    if (index >= 0) Choose(index);
}

void TGdRadioBoxCell::KeyPress(char16_t& Key)
{
    if (Key < u'1' || Key > u'9') return;
    const int index = Key - u'1';
    // The digit is zeroed before the checks, so it is consumed even on a non-current or read-only
    // cell.
    Key = 0;
    if (!IsCurrentPosition(GetGrid(), GetCol(), GetRow()) || !CanEdit()) return;
    // A digit beyond the item count is swallowed without a choice, e.g. 5 with three items.
    if (index < static_cast<int>(ShownItems(GetGrid(), this, GetCol(), GetRow()).size())) Choose(index);
}

void TGdRadioBoxCell::Choose(int Index)
{
    // The choice goes in as the index's decimal text, e.g. item 2 as "2", so the edit check sees
    // it as text.
    const WideString text = Utf8ToWide(std::to_string(Index));
    TGdCustomGrid& grid = GetGrid();
    if (!grid.AllowsCompleteEdit(GetCol(), GetRow(), text)) return;
    grid.InputCellValue(*this, text, {}, [this, Index] { SetAsInteger(Index); });
}

TGdCellSettings TGdRadioBoxCell::GetSettings() const
{
    TGdCellSettings settings = TGdBaseItemsCell::GetSettings();
    // The default of one column is stored as 0.
    settings.Columns = FColumns == 1 ? 0 : FColumns;
    return settings;
}

void TGdRadioBoxCell::ApplySettings(const TGdCellSettings& Settings)
{
    // A stored 0 or below gives one column; the count is set before the base applies the remaining
    // settings.
    FColumns = std::max(Settings.Columns, 1);
    TGdBaseItemsCell::ApplySettings(Settings);
}
