/*
 * Keeps the extra properties of one row or column. The style is created lazily, and its change
 * hook runs the repaint callback. Row visibility and height, and column width, are read and set
 * through the grid by index. The column list renumbers column indexes.
 */
#include "grid/model/GdGridRowCol.h"

#include "grid/GXGrid.h"
#include "core/GdCellNames.h"

// Both the style and its OnChange hook come into being on the first call; until then FindStyle
// returns null.
TGdGridStyle& TGdGridLineData::GetStyle()
{
    if (!FStyle) {
        FStyle = std::make_unique<TGdGridStyle>();
        FStyle->OnChange = [this](TGdGridResObject&) { StyleChanged(); };
    }
    return *FStyle;
}

TGdGridRow::TGdGridRow(TGxGridRow& Row, std::function<void()> OnStyleChange)
    : TGdGridLineData(std::move(OnStyleChange)), FRow(Row)
{
}

// A null font clears the optional; in either case the repaint callback runs.
void TGdGridRow::SetLineFont(const TGdFont* Font)
{
    if (Font)
        FLineFont = *Font;
    else
        FLineFont.reset();
    StyleChanged();
}

TGdCustomGrid& TGdGridRow::Grid() const { return FRow.GetOwner().GetGrid(); }

int TGdGridRow::GetRowIndex() const { return FRow.GetIndex(); }

bool TGdGridRow::GetVisible() const { return FRow.GetVisible(); }

void TGdGridRow::SetVisible(bool Visible) { Grid().SetRowVisible(GetRowIndex(), Visible); }

int TGdGridRow::GetHeight() const { return Grid().GetRowHeights(GetRowIndex()); }

void TGdGridRow::SetHeight(int Height) { Grid().SetRowHeight(GetRowIndex(), Height); }

std::uint8_t TGdGridRow::GetFlags() const
{
    // The hidden bit comes from the row's current visibility, not FFlags: stored bits 5 on a
    // visible row read as 1.
    return static_cast<std::uint8_t>((FFlags & ~rfHidden) | (FRow.GetVisible() ? 0 : rfHidden));
}

void TGdGridRow::SetFlags(std::uint8_t Flags)
{
    // The hidden bit is never kept in FFlags; it becomes a visibility change through the grid.
    FFlags = static_cast<std::uint8_t>(Flags & ~rfHidden);
    SetVisible((Flags & rfHidden) == 0);
}

TGdGridColumn::TGdGridColumn(TGdCustomGrid& Grid, int Col, std::function<void()> OnStyleChange)
    : TGdGridLineData(std::move(OnStyleChange)), FGrid(Grid), FFont(Grid.GetFont()), FColIndex(Col)
{
}

// A null font leaves FFont as it was and only turns UseColumnFont off.
void TGdGridColumn::SetLineFont(const TGdFont* Font)
{
    if (Font) FFont = *Font;
    FUseColumnFont = Font != nullptr;
    StyleChanged();
}

std::string TGdGridColumn::GetRefName() const { return ColumnName(FColIndex); }

int TGdGridColumn::GetWidth() const { return FGrid.GetColWidths(FColIndex); }

void TGdGridColumn::SetWidth(int Width) { FGrid.SetColWidth(FColIndex, Width); }

// Each existing column object in FromIndex..ToIndex takes its list position as its index; empty
// slots are skipped.
void TGdGridColumnList::Changed(int FromIndex, int ToIndex)
{
    for (int col = FromIndex; col <= ToIndex; ++col)
        if (TGdGridColumn* column = Get(col)) column->FColIndex = col;
}
