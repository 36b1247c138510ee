/*
 * Exercises the grid's selection: where the current cell may go, how the selected rectangle grows,
 * extra ranges, whole rows and columns, formatting, merging, clearing, events and repaints. Range
 * turns a name such as "B2:C3" into a TRect with columns in Left and Right and rows in Top and
 * Bottom. Name turns a rectangle back into such a name, and SelectionName names the selection's
 * inclusive rectangle. Column 0 and row 0 are headers, so A is column 1 and row 1 is the first
 * data row. Most tests build their grid with MakeGrid and change the selection through the
 * reference GetSelection returns.
 */
#include "support/PlusOneFormula.h"
#include "platform/headless/FakeWindowHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TRect Range(const char* text)
{
    const std::optional<TGdRangeName> range = ParseRangeName(std::string_view(text));
    // A name that ParseRangeName rejects throws with the text itself, so a mistyped case fails at
    // once instead of running with no range.
    if (!range) throw std::invalid_argument(text);
    // First and Last are the corners as written, so "B2:C3" gives {2, 2, 3, 3}.
    return {range->First.Col, range->First.Row, range->Last.Col, range->Last.Row};
}

// The inverse of Range: {1, 1, 1, 1} gives "A1:A1", so a single cell is still named as a pair.
std::string Name(const TRect& rect) { return RangeName(rect.Left, rect.Top, rect.Right, rect.Bottom); }

// The inclusive rectangle's Right and Bottom are the last selected column and row, not one past
// them.
std::string SelectionName(const TGdCustomGrid& grid) { return Name(grid.GetSelection().GetInclusiveRect()); }

// A 10 x 10 grid (columns A-I, rows 1-9 of data).
std::unique_ptr<TGdCustomGrid> MakeGrid()
{
    auto grid = std::make_unique<TTestGrid>();
    // The counts include the header column and row, so 10 leaves data columns 1 to 9 (A to I) and
    // data rows 1 to 9.
    grid->SetColCount(10);
    grid->SetRowCount(10);
    return grid;
}

} // namespace

TEST(Selection, StartsOnTheFirstDataCell)
{
    TTestGrid grid;
    const TGdGridSelection& selection = grid.GetSelection();
    // A new grid puts the current cell on the first cell past the headers.
    EXPECT_EQ(selection.GetCurrent(), (TPoint{1, 1}));
    EXPECT_EQ(SelectionName(grid), "A1:A1");
    EXPECT_EQ(selection.GetRangeCount(), 1);
    // The selection counts as its own first range, and GetRanges(0) returns it by address.
    EXPECT_EQ(&selection.GetRanges(0), &selection);
}

TEST(Selection, SelectRangeTakesTheWholeRectangleWhateverWasSelectedBefore)
{
    TTestGrid grid;
    TGdGridSelection& selection = grid.GetSelection();
    selection.SelectRange(2, 2, 2, 2);
    selection.SelectRange(1, 1, 2, 2); // ends where the previous selection ended
    EXPECT_EQ(selection.GetInclusiveRect(), (TRect{1, 1, 2, 2}));
    // Corners given backwards are put in order: (3, 3) to (1, 1) becomes {1, 1, 3, 3}.
    selection.SelectRange(3, 3, 1, 1);
    EXPECT_EQ(selection.GetInclusiveRect(), (TRect{1, 1, 3, 3}));
}

TEST(Selection, MergesPullTheCurrentCellAndGrowTheRectangle)
{
    auto grid = MakeGrid();
    TGdGridSelection& selection = grid->GetSelection();
    grid->MergeCells(Range("B2:C3"));
    selection.SetCurrent({3, 2}); // C2, inside the merge
    // A current cell inside the merge B2:C3 moves to the merge's top-left B2, while GetIntended
    // keeps the requested C2.
    EXPECT_EQ(selection.GetCurrent(), (TPoint{2, 2}));
    EXPECT_EQ(selection.GetIntended(), (TPoint{3, 2})) << "a following key move starts from column C";
    EXPECT_EQ(SelectionName(*grid), "B2:C3");

    selection.SetCurrent({1, 1});
    selection.ExtendTo({2, 3}); // inside the merge: the rectangle covers all of it
    EXPECT_EQ(SelectionName(*grid), "A1:C3");
    // A1:B4 overlaps the merge in column B, so the rectangle takes in column C as well;
    // GetExtendEnd keeps B4 as asked.
    selection.ExtendTo({2, 4});
    EXPECT_EQ(SelectionName(*grid), "A1:C4") << "meeting a merge grows over it";
    EXPECT_EQ(selection.GetExtendEnd(), (TPoint{2, 4}));

    selection.SetCurrent({0, 3}); // a header cell: ignored
    // Row 12 lies beyond the ten rows, so like the header cell it is ignored and A1 stays current.
    selection.SetCurrent({4, 12});
    EXPECT_EQ(selection.GetCurrent(), (TPoint{1, 1}));
}

TEST(Selection, EventsMayRefuseAndAreHeldWhileUpdating)
{
    auto grid = MakeGrid();
    TGdGridSelection& selection = grid->GetSelection();
    std::vector<std::string> log;
    bool allow = true;
    // The changing handler can veto through its bool, and a veto leaves the current cell where it
    // was.
    grid->OnCurrentChanging = [&](TGdCustomGrid&, TGdCellCoord coord, bool& allowed) {
        log.push_back("changing " + CellName(coord.Col, coord.Row));
        allowed = allow;
    };
    grid->OnCurrentChanged = [&](TGdCustomGrid&, int col, int row) { log.push_back("changed " + CellName(col, row)); };
    grid->OnSelectionChange = [&](TGdCustomGrid&, const TRect& rect) { log.push_back("selection " + Name(rect)); };
    // An accepted move logs changing, then the selection rectangle, then changed.
    selection.SetCurrent({2, 2});
    allow = false;
    // The refused move logs only its changing event.
    selection.SetCurrent({3, 3});
    EXPECT_EQ(selection.GetCurrent(), (TPoint{2, 2}));
    allow = true;
    // Between BeginUpdate and EndUpdate no handler runs, and the expected log shows none for D4
    // after EndUpdate either.
    grid->BeginUpdate();
    selection.SetCurrent({4, 4});
    grid->EndUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"changing B2", "selection B2:B2", "changed B2", "changing C3"}));
    // GetOldCurCol still reports column B after the update.
    EXPECT_EQ(selection.GetOldCurCol(), 2);
}

TEST(Selection, ProtectedGridsSkipUnselectableCells)
{
    auto grid = MakeGrid();
    grid->SetIsProtected(true);
    TGridOptionsEx options = grid->GetOptionsEx();
    options.Exclude(goxCanSelectLocked);
    grid->SetOptionsEx(options);
    grid->Cells(2, 2).ChangeStyle([](TGdGridStyle& style) { style.SetLocked(true); });
    TGdGridSelection& selection = grid->GetSelection();
    // With protection on and goxCanSelectLocked taken out, the locked B2 refuses to become current
    // and A1 stays; the unlocked C3 is accepted.
    selection.SetCurrent({2, 2});
    EXPECT_EQ(selection.GetCurrent(), (TPoint{1, 1}));
    selection.SetCurrent({3, 3});
    EXPECT_EQ(selection.GetCurrent(), (TPoint{3, 3}));
}

TEST(Selection, ColumnsRowsAndAll)
{
    auto grid = MakeGrid();
    TGdGridSelection& selection = grid->GetSelection();
    selection.SetCurrent({4, 5});
    // Arguments of -1 take the current cell's column, so a current D5 gives D1:D9, every data row
    // of column D.
    selection.SelectColumns(-1, -1);
    EXPECT_EQ(SelectionName(*grid), "D1:D9");
    EXPECT_TRUE(selection.IsFullCol());
    EXPECT_EQ(selection.GetRangeKind(), TGdSelectionKind::skFullColumns);
    // Rows given backwards still select rows 2 and 3, across every data column.
    selection.SelectRows(3, 2);
    EXPECT_EQ(SelectionName(*grid), "A2:I3");
    EXPECT_EQ(selection.GetRangeKind(), TGdSelectionKind::skFullRows);
    selection.SelectAll();
    EXPECT_EQ(SelectionName(*grid), "A1:I9");
    EXPECT_EQ(selection.GetRangeKind(), TGdSelectionKind::skAll);
    EXPECT_TRUE(selection.GetAutoScroll()) << "auto-scroll comes back on";
}

TEST(Selection, ValidateAfterCountsShrink)
{
    auto grid = MakeGrid();
    TGdGridSelection& selection = grid->GetSelection();
    selection.SelectRange(2, 3, 9, 9);
    // Six rows leave data rows 1 to 5, so B3:I9 is clipped to B3:I5 and the extend end is pulled
    // to row 5 as well.
    grid->SetRowCount(6);
    EXPECT_EQ(SelectionName(*grid), "B3:I5");
    EXPECT_EQ(selection.GetExtendEnd(), (TPoint{9, 5}));
    grid->SetColCount(4);
    EXPECT_EQ(SelectionName(*grid), "B3:C5");

    selection.SetCurrent({3, 5});
    // From six rows, deleting three from row 3 leaves rows 0 to 2, and the current C5 falls back
    // to C2 in the last remaining row.
    grid->DeleteRows(3, 3);
    EXPECT_EQ(selection.GetCurrent(), (TPoint{3, 2}));
    // No data row left: nothing crashes, and the selection waits on the first row after the headers.
    grid->DeleteRows(1, 2);
    EXPECT_EQ(grid->GetRowCount(), 1);
    EXPECT_EQ(selection.GetCurRow(), 1);
    // Each of these select calls runs on a grid with no data row; the test only requires that they
    // return.
    selection.SelectAll();
    selection.SelectColumns(-1, -1);
    selection.SelectRows(-1, -1);
    grid->InsertRows(1, 3);
    // Once data rows are back, SetCurrent is accepted again.
    selection.SetCurrent({2, 2});
    EXPECT_EQ(selection.GetCurrent(), (TPoint{2, 2}));
}

TEST(Selection, HeaderInsertionMovesTheSelection)
{
    auto grid = MakeGrid();
    TGdGridSelection& selection = grid->GetSelection();
    selection.SelectRange(2, 2, 3, 4);
    // A row inserted at 0 becomes a second header row and every selected row moves down by one:
    // current B2 goes to B3, and B2:C4 goes to B3:C5.
    grid->InsertRows(0, 1);
    EXPECT_EQ(grid->GetFixedRowCount(), 2);
    EXPECT_EQ(selection.GetCurrent(), (TPoint{2, 3}));
    EXPECT_EQ(Name(selection.GetInclusiveRect()), "B3:C5");
}

TEST(Selection, ExtraRangesAndFormattingOfAll)
{
    auto grid = MakeGrid();
    TGdGridSelection& selection = grid->GetSelection();
    // AddRange skips a range already inside another one, and a new range that covers an earlier
    // one removes it, so E5 is gone once D4:F6 arrives.
    selection.AddRange(Range("B2:C3"));
    selection.AddRange(Range("B2:B2")); // inside an existing one: nothing
    selection.AddRange(Range("E5:E5"));
    selection.AddRange(Range("D4:F6")); // swallows E5
    // The count includes the selection itself, which ClearRanges later leaves as the only range.
    ASSERT_EQ(selection.GetRangeCount(), 3);
    EXPECT_EQ(Name(selection.GetRanges(0).GetInclusiveRect()), "B2:C3");
    EXPECT_EQ(Name(selection.GetRanges(1).GetInclusiveRect()), "D4:F6");

    // Each setter applies to every range, the current A1 included.
    selection.SetBold(true);
    selection.SetFormatString(u"0.00");
    selection.SetBgColor(0x00FFFF);
    for (const char* cell : {"A1", "C3", "F6"}) {
        const std::optional<TGdCellName> at = ParseCellName(std::string_view(cell));
        const TGdCell* found = grid->FindCell(at->Col, at->Row);
        ASSERT_NE(found, nullptr) << cell;
        EXPECT_TRUE(found->GetFont().GetStyle().Contains(fsBold)) << cell;
        EXPECT_EQ(found->GetStyle().GetFormatString(), u"0.00") << cell;
        EXPECT_EQ(found->GetColor(), 0x00FFFFu) << cell;
    }
    EXPECT_EQ(grid->FindCell(4, 2), nullptr) << "nothing outside the ranges";
    // One cell for A1, four for B2:C3 and nine for D4:F6; formatting creates cells only inside the
    // ranges.
    EXPECT_EQ(grid->GetCellStore().CellCount(), 1u + 4 + 9);

    selection.ClearRanges();
    EXPECT_EQ(selection.GetRangeCount(), 1);
    // After ClearRanges only A1 is formatted, so C3 keeps the bold set earlier.
    selection.SetBold(false);
    EXPECT_FALSE(grid->Cells(1, 1).GetFont().GetStyle().Contains(fsBold));
    EXPECT_TRUE(grid->Cells(3, 3).GetFont().GetStyle().Contains(fsBold));
}

TEST(Selection, FormattingAWholeColumnKeepsItInTheColumn)
{
    auto grid = MakeGrid();
    TGdGridSelection& selection = grid->GetSelection();
    selection.SetCurrent({3, 1});
    selection.SelectColumns(-1, -1);
    // With a whole column selected the bold goes into the column's line format: every row of C
    // reads bold, D1 does not, and no cell is created.
    selection.SetBold(true);
    const TGdLineFormats lines(*grid);
    for (int row = 1; row < 10; ++row) EXPECT_TRUE(lines.FontAt(3, row).GetStyle().Contains(fsBold));
    EXPECT_FALSE(lines.FontAt(4, 1).GetStyle().Contains(fsBold));
    EXPECT_EQ(grid->GetCellStore().CellCount(), 0u);
}

TEST(Selection, UnlockingACellInsideALockedColumnShows)
{
    auto grid = MakeGrid();
    TGdGridSelection& selection = grid->GetSelection();
    selection.SetCurrent({3, 1});
    selection.SelectColumns(-1, -1);
    // Column C is locked and hidden as a whole, then the current cell moves to C2 before both are
    // undone.
    selection.SetLocked(true);
    selection.SetHidden(true);
    selection.SetCurrent({3, 2});
    selection.SetLocked(false);
    selection.SetHidden(false);
    const TGdLineFormats lines(*grid);
    // At C2 the cell's own setting wins over its column, while C3 still shows the column's lock
    // and hide.
    EXPECT_FALSE(lines.ShownRecordAt(3, 2).Options.Contains(TGdCellOption::gcoLocked));
    EXPECT_FALSE(lines.ShownRecordAt(3, 2).Options.Contains(TGdCellOption::gcoHidden));
    EXPECT_TRUE(lines.ShownRecordAt(3, 3).Options.Contains(TGdCellOption::gcoLocked));
    EXPECT_TRUE(lines.ShownRecordAt(3, 3).Options.Contains(TGdCellOption::gcoHidden));
}

TEST(Selection, SetBordersTable)
{
    struct TCase {
        const char* Name;
        // Outer sides to draw, as a mask of bs values or a plain number.
        TGdBorderSlots Sides;
        // Lines between the range's rows; InnerVertical asks for lines between its columns.
        bool InnerHorizontal;
        bool InnerVertical;
        // The ten border line styles of B2, C2, D2 (top row) and C3 (middle of the bottom row).
        std::array<const char*, 4> Lines;
    };
    // Range B2:D3. A line string lists the line style of slots 0-9.
    const TCase cases[] = {
        {"left and right, no inner", bsLeft | bsRight, false, false, {"1000000000", "0000000000", "0010000000", "0000000000"}},
        {"left and right, inner vertical", bsLeft | bsRight, false, true, {"1010000000", "1010000000", "1010000000", "1010000000"}},
        {"box", bsLeft | bsTop | bsRight | bsBottom, false, false, {"1100000000", "0100000000", "0110000000", "0001000000"}},
        {"inner horizontal only", 0, true, false, {"0001000000", "0001000000", "0001000000", "0100000000"}},
        {"all lines", 0x0F, true, true, {"1111000000", "1111000000", "1111000000", "1111000000"}},
        {"diagonals to every cell", 0x0030, false, false, {"0000110000", "0000110000", "0000110000", "0000110000"}},
    };
    // Reading the table: slot 0 is the left line, 1 the top, 2 the right and 3 the bottom, and the
    // 0x0030 case sets slots 4 and 5 in every cell. An inner line is written on both cells it
    // separates, so with inner horizontal lines B2 gets a bottom line and C3 a top one.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto grid = MakeGrid();
        // Columns 2 to 4 and rows 2 to 3, the range B2:D3; each case starts from a new grid so no
        // border carries over.
        TGdGridRange range(*grid, 2, 2, 4, 3);
        range.SetBorders(c.Sides, 1, 0x0000FF, c.InnerHorizontal, c.InnerVertical);
        const std::array<TPoint, 4> cells{TPoint{2, 2}, {3, 2}, {4, 2}, {3, 3}};
        for (std::size_t i = 0; i < cells.size(); ++i) {
            std::string lines;
            const TGdCell* cell = grid->FindCell(cells[i].X, cells[i].Y);
            for (int slot = 0; slot < 10; ++slot)
                lines += cell && cell->GetStyle().GetBorderStyle(slot) != 0 ? '1' : '0';
            EXPECT_EQ(lines, c.Lines[i]) << CellName(cells[i].X, cells[i].Y);
        }
    }
    auto grid = MakeGrid();
    // No sides and zeros for the line arguments leave nothing to draw, even with both inner flags
    // set.
    TGdGridRange(*grid, 2, 2, 4, 3).SetBorders(0, 0, 0, true, true);
    EXPECT_EQ(grid->GetCellStore().CellCount(), 0u) << "nothing to apply: no cells made";
}

TEST(Selection, MergeSplitAndClear)
{
    auto grid = MakeGrid();
    TGdGridSelection& selection = grid->GetSelection();
    grid->Cells(2, 2).SetText(u"keep");
    grid->Cells(3, 3).SetText(u"5");
    selection.SelectRange(2, 2, 4, 3);
    // One merge per row of B2:D3, two in all, so the selection as a whole is not one merged area.
    selection.MergeEachRow();
    EXPECT_EQ(grid->GetUnions().GetCount(), 2);
    EXPECT_FALSE(selection.IsMergedArea());
    selection.Split();
    // A single merge over the six cells keeps the top-left cell's text.
    selection.Merge();
    EXPECT_TRUE(selection.IsMergedArea());
    EXPECT_EQ(grid->Cells(2, 2).GetText(), u"keep");
    selection.Split();
    // One merge per column: B, C and D.
    selection.MergeEachColumn();
    EXPECT_EQ(grid->GetUnions().GetCount(), 3);
    selection.Split();

    grid->Cells(3, 3).SetText(u"x");
    grid->Cells(4, 3).SetText(u"y");
    grid->Cells(4, 3).SetColor(0x0000FF);
    std::vector<std::string> log;
    grid->OnBeforeClear = [&](TGdCustomGrid&, const TRect& rect, bool&) { log.push_back("before " + Name(rect)); };
    grid->OnCellCustomClear = [&](TGdCustomGrid&, TGdCellCoord coord, bool, bool& useDefault) {
        // A false useDefault for column C leaves that column to the handler, so C3 keeps its text;
        // other cells take the default clear.
        useDefault = coord.Col != 3;
    };
    grid->OnAfterClear = [&](TGdCustomGrid&, const TRect& rect) { log.push_back("after " + Name(rect)); };
    // ClearContents(false) removes text but keeps styles, as D3's colour shows; the before and
    // after events fire once each for the whole rectangle.
    selection.ClearContents(false);
    EXPECT_EQ(grid->Cells(3, 3).GetText(), u"x") << "the handler took it over";
    EXPECT_TRUE(grid->Cells(4, 3).IsEmpty());
    EXPECT_EQ(grid->Cells(4, 3).GetColor(), 0x0000FFu) << "styles stay";
    EXPECT_TRUE(grid->Cells(2, 2).IsEmpty());
    EXPECT_EQ(log, (std::vector<std::string>{"before B2:D3", "after B2:D3"}));

    // Deleting the selected columns B to D takes ten columns to seven; then rows 4 and 5 go, ten
    // rows to eight.
    selection.DeleteSelectedColumns();
    EXPECT_EQ(grid->GetColCount(), 7);
    selection.SelectRange(1, 4, 2, 5);
    selection.DeleteSelectedRows();
    EXPECT_EQ(grid->GetRowCount(), 8);
}

TEST(Selection, ToolbarQueries)
{
    auto grid = MakeGrid();
    TGdGridSelection& selection = grid->GetSelection();
    selection.SetCurrent({2, 2});
    // With no font of its own, the current cell reports the grid's font.
    EXPECT_EQ(selection.GetCurrentFont(), grid->GetFont());
    // Each setter changes the current cell B2, and the GetCurrent queries read the values back
    // from there.
    selection.SetFontSize(14);
    selection.SetFontName("宋体");
    selection.SetFontColor(0x0000FF);
    selection.SetItalic(true);
    const TGdFont& font = selection.GetCurrentFont();
    EXPECT_EQ(font.GetSize(), 14);
    EXPECT_EQ(font.GetName(), "宋体");
    EXPECT_EQ(font.GetColor(), 0x0000FFu);
    EXPECT_TRUE(font.GetStyle().Contains(fsItalic));
    selection.SetVertAlign(TGdGridVertAlign::vaBottom);
    EXPECT_EQ(selection.GetCurrentVertAlign(), TGdGridVertAlign::vaBottom);
    selection.SetBgColor(0x00FF00);
    EXPECT_EQ(selection.GetCurrentBgColor(), 0x00FF00u);
    selection.SetLocked(false);
    // SetLocked(false) lands in the cell's own style.
    EXPECT_FALSE(grid->Cells(2, 2).GetStyle().Locked());
}

TEST(Selection, ChangesRepaintThroughTheWindow)
{
    auto grid = MakeGrid();
    TGdFakeWindowHost host(*grid);
    // The invalidations are cleared after attaching, so only the calls that follow count.
    grid->SetHost(&host);
    host.ClearInvalidations();
    grid->GetSelection().SetCurrent({3, 3});
    EXPECT_FALSE(host.Invalidations().empty());
    host.ClearInvalidations();
    grid->GetSelection().SetCurrent({3, 3});
    EXPECT_TRUE(host.Invalidations().empty()) << "no change, no repaint";
    // Hiding the border repaints even though the current cell stays the same.
    grid->GetSelection().SetHideBorder(true);
    EXPECT_FALSE(host.Invalidations().empty());
    // Detaching leaves the grid no pointer to the host, which is destroyed before the grid at the
    // end of the test because it was declared after it.
    grid->SetHost(nullptr);
}
