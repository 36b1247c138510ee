/*
 * Captures a region of a grid and writes it back for undo. The constructor follows the edit scope.
 * It keeps the non-bare cells of the rectangles, widened around merges when asked. It also keeps
 * the position, column and row classes, the column widths and visibility, the row heights with the
 * rows' own data, and the line formats. Restore writes these back as merges, then line formats,
 * then cells, then sizes. Cells in the rectangles that were bare at capture are emptied.
 */
#include "history/GdGridSnapshot.h"

#include "grid/GXGrid.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>

namespace {

// Builds one 64-bit key from a position, with the column in the high 32 bits and the row in the
// low 32 bits. Both are cast to unsigned first, so a negative row cannot spill into the column
// half. For example, (2, 5) gives 0x0000000200000005.
std::uint64_t PositionKey(int Col, int Row)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(Col)) << 32) | static_cast<std::uint32_t>(Row);
}

// The lines whose classes a snapshot keeps: the one re-typed (-1 for none) and, when cell classes
// are kept, the band's (a deleted line takes its class with it).
std::vector<int> ClassLines(int Single, int First, int Count, bool Band)
{
    std::vector<int> lines;
    // With Single 4 and a band of 3 to 5, the result is 4, 3, 5: the single line comes first and
    // is not listed twice.
    if (Single >= 0) lines.push_back(Single);
    if (Band)
        for (int line = First; line < First + Count; ++line)
            if (line != Single) lines.push_back(line);
    return lines;
}

} // namespace

TGdGridSnapshot::TGdGridSnapshot(const TGdCustomGrid& Grid, const TGdEditScope& Scope, bool WithMerges)
    : FScope(Scope), FWithMerges(WithMerges), FCellRects(Scope.CellRects), FLineFormats(TGdLineFormats(Grid).Capture(Scope))
{
    // Merging again restyles every cell a merge covers and clears the facing borders of the cells
    // around it, so those cells are kept too.
    if (WithMerges) {
        // Grows a rectangle by one cell on each side, clamped at 0 on the left and top only.
        const auto grown = [](const TRect& r) { return TRect{std::max(r.Left - 1, 0), std::max(r.Top - 1, 0), r.Right + 1, r.Bottom + 1}; };
        for (TRect& rect : FCellRects) rect = grown(rect);
        // Merges are looked for with the scope's own rectangles, not the grown ones. Each merge
        // found is kept once, and its surrounding cells are added to the rectangles to capture.
        for (const TRect& rect : Scope.CellRects)
            for (const TUnion* merge : Grid.GetUnions().UnionsInRect(rect, false)) {
                const TRect& r = merge->GetRect();
                // The union rectangles are exclusive on the right and bottom, so subtracting one
                // stores inclusive bounds. RestoreMerges adds the one back.
                const TRect inclusive{r.Left, r.Top, r.Right - 1, r.Bottom - 1};
                if (std::find(FMerges.begin(), FMerges.end(), inclusive) != FMerges.end()) continue;
                FMerges.push_back(inclusive);
                FCellRects.push_back(grown(inclusive));
            }
    }
    // Overlapping rectangles would meet a cell twice; one rectangle cannot.
    std::unordered_set<std::uint64_t> seen;
    const bool overlaps = FCellRects.size() > 1;
    for (const TRect& rect : FCellRects)
        Grid.GetCellStore().ForEachIn(rect.Left, rect.Top, rect.Right, rect.Bottom, [&](TGdCell& cell) {
            // Bare cells are not stored. On restore, any cell of the rectangles that is not listed
            // is emptied, which brings it back to the same bare state.
            if ((!overlaps || seen.insert(PositionKey(cell.GetCol(), cell.GetRow())).second) && !IsBare(cell))
                FCells.push_back({cell.GetCol(), cell.GetRow(), CaptureCellValue(cell, pmPasteNormal, true), NotesOf(cell)});
        });
    if (Scope.CellClasses)
        ForEachPosition(Grid, [&](int col, int row) {
            // Only classes set on the position itself are kept. Positions without one are restored
            // to none.
            if (const TGdCellClass* own = Grid.GetOwnCellClass(col, row)) FClasses[{col, row}] = own;
        });
    for (const int col : ClassLines(Scope.ClassCol, Scope.FirstCol, Scope.ColCount, Scope.CellClasses))
        FColumnClasses.emplace_back(col, Grid.GetColumnCellClass(col));
    for (const int row : ClassLines(Scope.ClassRow, Scope.FirstRow, Scope.RowCount, Scope.CellClasses))
        FRowClasses.emplace_back(row, Grid.GetRowCellClass(row));
    for (int col = Scope.FirstCol; col < Scope.FirstCol + Scope.ColCount; ++col)
        FColumns.push_back({Grid.GetColWidths(col), Grid.GetColVisible(col)});
    for (int row = Scope.FirstRow; row < Scope.FirstRow + Scope.RowCount; ++row) {
        const TGdGridRow* data = Grid.FindRowData(row);
        const TGdGridStyle* style = data ? data->FindStyle() : nullptr;
        // The height comes from the stored height list, so a hidden row keeps its height. A row
        // without row data records empty text and no style. The style is copied, so later edits to
        // the row do not reach the snapshot.
        FRows.push_back({Grid.GetRowHeightList().GetStoredHeight(row), Grid.GetRowVisible(row),
                         data != nullptr && data->GetCustomHeight(), data != nullptr && data->GetPageBreak(),
                         data ? data->GetCaption() : std::string(), data ? data->GetTag() : WideString(),
                         style ? std::make_shared<const TGdGridStyle>(*style) : nullptr});
    }
}

void TGdGridSnapshot::ForEachPosition(const TGdCustomGrid& Grid, const std::function<void(int, int)>& Visit) const
{
    for (const TRect& rect : FScope.CellRects) {
        // Clips to the grid's current counts, so rectangles reaching the last possible line visit
        // only existing positions. Nothing is visited once a count falls below Left or Top.
        const int right = std::min(rect.Right, Grid.GetColCount() - 1);
        const int bottom = std::min(rect.Bottom, Grid.GetRowCount() - 1);
        for (int row = rect.Top; row <= bottom; ++row)
            for (int col = rect.Left; col <= right; ++col) Visit(col, row);
    }
}

void TGdGridSnapshot::Restore(TGdCustomGrid& Grid) const
{
    if (FWithMerges) RestoreMerges(Grid);
    FLineFormats.Restore(Grid);
    RestoreCells(Grid);
    RestoreSizes(Grid);
}

// Merges first: merging moves the main cell's style over the covered cells, which the cells
// written afterwards put right.
void TGdGridSnapshot::RestoreMerges(TGdCustomGrid& Grid) const
{
    TUnions& unions = Grid.GetUnions();
    // Adding one turns the inclusive bounds into exclusive ones. Merges in the scope and in the
    // recorded merges' areas are removed before the recorded ones are merged again.
    for (const TRect& rect : FScope.CellRects) unions.RemoveUnionsIn({rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1});
    for (const TRect& merge : FMerges) unions.RemoveUnionsIn({merge.Left, merge.Top, merge.Right + 1, merge.Bottom + 1});
    for (const TRect& merge : FMerges) Grid.MergeCells(merge);
}

void TGdGridSnapshot::RestoreCells(TGdCustomGrid& Grid) const
{
    // A setter is called only where the class differs from the recorded one.
    for (const auto& [col, cls] : FColumnClasses)
        if (Grid.GetColumnCellClass(col) != cls) Grid.SetColumnCellClass(col, cls);
    for (const auto& [row, cls] : FRowClasses)
        if (Grid.GetRowCellClass(row) != cls) Grid.SetRowCellClass(row, cls);
    if (FScope.CellClasses)
        ForEachPosition(Grid, [&](int col, int row) {
            const auto found = FClasses.find({col, row});
            const TGdCellClass* own = found == FClasses.end() ? nullptr : found->second;
            if (Grid.GetOwnCellClass(col, row) != own) Grid.SetCellClass(col, row, own);
        });

    std::unordered_set<std::uint64_t> kept;
    kept.reserve(FCells.size());
    // These are the positions captured with content. Any other non-bare cell in the rectangles
    // gained content after the capture and is emptied.
    for (const TCellEntry& entry : FCells) kept.insert(PositionKey(entry.Col, entry.Row));
    // The cells are collected during the ForEachIn walk and emptied only after it ends.
    std::vector<TGdCell*> emptied;
    for (const TRect& rect : FCellRects)
        Grid.GetCellStore().ForEachIn(rect.Left, rect.Top, rect.Right, rect.Bottom, [&](TGdCell& cell) {
            if (!kept.contains(PositionKey(cell.GetCol(), cell.GetRow())) && !IsBare(cell)) emptied.push_back(&cell);
        });
    for (TGdCell* cell : emptied) {
        cell->SetStyle(DefaultStyle());
        cell->SetParentFont(true);
        cell->ApplySettings({});
        ApplyNotes(*cell, {});
        if (cell->GetValueType() != zvtNull) cell->ClearValueAndNotify();
    }
    for (const TCellEntry& entry : FCells) {
        TGdCell& cell = Grid.Cells(entry.Col, entry.Row);
        entry.Value->ApplyTo(cell);
        ApplyNotes(cell, entry.Notes);
    }
}

TGdGridSnapshot::TCellNotes TGdGridSnapshot::NotesOf(const TGdCell& Cell)
{
    return {Cell.GetHint(), Cell.GetTag(), Cell.GetPostil(), Cell.HasName() ? Cell.GetName() : WideString()};
}

void TGdGridSnapshot::ApplyNotes(TGdCell& Cell, const TCellNotes& Notes)
{
    // Returns early when nothing differs. Otherwise hint and tag are always set, while postil and
    // name are set only when they differ.
    if (NotesOf(Cell) == Notes) return;
    Cell.SetHint(Notes.Hint);
    Cell.SetTag(Notes.Tag);
    if (Cell.GetPostil() != Notes.Postil) Cell.SetPostil(Notes.Postil);
    if ((Cell.HasName() ? Cell.GetName() : WideString()) != Notes.Name) Cell.SetName(Notes.Name);
}

bool TGdGridSnapshot::IsBare(const TGdCell& Cell) { return IsBlankCell(Cell) && NotesOf(Cell) == TCellNotes{}; }

// Columns hidden then keep the width they had when shown again: hiding a shown column stores its
// current width for that, which is the width it had before it was hidden.
void TGdGridSnapshot::RestoreSizes(TGdCustomGrid& Grid) const
{
    for (std::size_t i = 0; i < FColumns.size(); ++i) {
        const int col = FScope.FirstCol + static_cast<int>(i);
        const TColumnEntry& entry = FColumns[i];
        if (!entry.Visible) {
            Grid.SetColVisible(col, false);
            continue;
        }
        Grid.SetColVisible(col, true);
        Grid.SetColWidth(col, entry.Width);
    }
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        const int row = FScope.FirstRow + static_cast<int>(i);
        const TRowEntry& entry = FRows[i];
        Grid.SetRowHeight(row, entry.Height);
        Grid.SetRowVisible(row, entry.Visible);
        // The custom-height flag is written when it was set at capture or is set now. A row with
        // neither is left alone.
        if (entry.CustomHeight || (Grid.FindRowData(row) && Grid.FindRowData(row)->GetCustomHeight()))
            Grid.Rows(row).SetCustomHeight(entry.CustomHeight);
        RestoreRowData(Grid, row, entry);
    }
}

// The row's own data as it was; a row that had none and has none now stays without.
void TGdGridSnapshot::RestoreRowData(TGdCustomGrid& Grid, int Row, const TRowEntry& Entry)
{
    const TGdGridRow* existing = Grid.FindRowData(Row);
    // Row data counts as present when it has a page break, caption, tag or style. When it was
    // absent and is still absent, no row data is created.
    const bool hadData = Entry.PageBreak || !Entry.Caption.empty() || !Entry.Tag.empty() || Entry.Style;
    if (!hadData && (!existing || (!existing->GetPageBreak() && existing->GetCaption().empty() && existing->GetTag().empty() &&
                                   !existing->FindStyle())))
        return;
    TGdGridRow& data = Grid.Rows(Row);
    data.SetPageBreak(Entry.PageBreak);
    data.SetCaption(Entry.Caption);
    data.SetTag(Entry.Tag);
    // A row that had no style at capture but has one now gets a default style assigned.
    if (Entry.Style)
        data.GetStyle().Assign(*Entry.Style);
    else if (data.FindStyle())
        data.GetStyle().Assign(TGdGridStyle());
}
