#include "support/PlusOneFormula.h"
#include "core/GdLineShift.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Inclusive rectangle of an A1 range ("B2:D4").
TRect Range(const char* text)
{
    const std::optional<TGdRangeName> range = ParseRangeName(std::string_view(text));
    if (!range) throw std::invalid_argument(text);
    return {range->First.Col, range->First.Row, range->Last.Col, range->Last.Row};
}

// The merges of a grid as A1 ranges, in list order.
std::vector<std::string> MergeNames(const TGdCustomGrid& grid)
{
    std::vector<std::string> names;
    const TUnions& unions = grid.GetUnions();
    for (int i = 0; i < unions.GetCount(); ++i) {
        const TRect& r = unions.GetItem(i).GetRect();
        names.push_back(RangeName(r.Left, r.Top, r.Right - 1, r.Bottom - 1));
    }
    return names;
}

// Every cell of every merge points at it, the main cell is the top-left one, and no cell outside
// a merge claims one.
void ExpectMergesConsistent(const TGdCustomGrid& grid)
{
    const TUnions& unions = grid.GetUnions();
    for (int i = 0; i < unions.GetCount(); ++i) {
        const TUnion& merge = unions.GetItem(i);
        const TRect& r = merge.GetRect();
        EXPECT_EQ(merge.GetMainCell(), grid.FindCell(r.Left, r.Top));
        for (int row = r.Top; row < r.Bottom; ++row)
            for (int col = r.Left; col < r.Right; ++col) {
                const TGdCell* cell = grid.FindCell(col, row);
                ASSERT_NE(cell, nullptr) << CellName(col, row);
                EXPECT_EQ(cell->GetUnion(), &merge) << CellName(col, row);
            }
    }
    grid.GetCellStore().ForEachIn(0, 0, GdMaxClientCols, GdMaxClientRows, [&](TGdCell& cell) {
        if (TUnion* merge = cell.GetUnion()) {
            EXPECT_TRUE(merge->GetRect().Contains({cell.GetCol(), cell.GetRow()})) << cell.GetRefName();
        }
    });
}

} // namespace

TEST(Merge, MergingKeepsTheMainValueAndStyleAndClearsTheRest)
{
    TTestGrid grid;
    grid.SetColCount(10);
    grid.SetRowCount(10);
    grid.Cells(2, 2).SetText(u"x");
    grid.Cells(2, 2).SetColor(0x00FF00);
    grid.Cells(3, 3).SetText(u"5");
    grid.MergeCells(Range("B2:D4"));

    EXPECT_EQ(grid.Cells(2, 2).GetText(), u"x");
    EXPECT_TRUE(grid.Cells(3, 3).IsEmpty());
    EXPECT_EQ(grid.Cells(2, 2).GetColSpan(), 3);
    EXPECT_EQ(grid.Cells(2, 2).GetRowSpan(), 3);
    for (int row = 2; row <= 4; ++row)
        for (int col = 2; col <= 4; ++col) EXPECT_EQ(grid.Cells(col, row).GetColor(), 0x00FF00u) << CellName(col, row);
    EXPECT_TRUE(grid.Cells(4, 4).IsUnited());
    EXPECT_FALSE(grid.Cells(4, 4).IsUnionMainCell());
    EXPECT_EQ(grid.Cells(4, 4).GetMainCell(), &grid.Cells(2, 2));
    ExpectMergesConsistent(grid);
}

TEST(Merge, SpansResizeAbsorbAndSplit)
{
    TTestGrid grid;
    grid.SetColCount(10);
    grid.SetRowCount(10);
    grid.MergeCells(Range("B2:C2"));
    TGdCell& b2 = grid.Cells(2, 2);
    b2.SetSpanRect({2, 2, 3, 4});
    EXPECT_EQ(MergeNames(grid), std::vector<std::string>{"B2:B3"});
    EXPECT_FALSE(grid.Cells(3, 2).IsUnited());

    grid.MergeCells(Range("C4:D4"));
    grid.MergeCells(Range("A1:C3"));
    EXPECT_EQ(MergeNames(grid), (std::vector<std::string>{"C4:D4", "A1:C3"}));

    grid.Cells(3, 3).SetSpanRect({3, 3, 5, 5}); // a covered cell that is not the main cell
    EXPECT_EQ(MergeNames(grid), (std::vector<std::string>{"C4:D4", "A1:C3"}));

    TGdCell& a1 = grid.Cells(1, 1);
    a1.SetColSpan(1);
    a1.SetRowSpan(1);
    EXPECT_EQ(MergeNames(grid), std::vector<std::string>{"C4:D4"});
    EXPECT_FALSE(grid.Cells(2, 2).IsUnited());

    grid.Cells(9, 9).SetSpanRect({9, 9, 12, 12});
    EXPECT_EQ(MergeNames(grid), (std::vector<std::string>{"C4:D4"})) << "clipped to one cell: nothing to merge";
    grid.SplitCells(Range("A1:J10"));
    EXPECT_TRUE(MergeNames(grid).empty());
    ExpectMergesConsistent(grid);
}

TEST(Merge, AbsorbingAMergeLeftOfTheMainCellKeepsItsValue)
{
    TTestGrid grid;
    grid.SetColCount(10);
    grid.SetRowCount(10);
    grid.Cells(2, 2).SetText(u"b2");
    grid.Cells(2, 3).SetText(u"absorbed");
    grid.MergeCells(Range("B3:C4"));
    grid.Cells(3, 2).SetText(u"main");
    grid.Cells(4, 2).SetText(u"d2");

    // Spanning C2:D3 from C2 meets B3:C4, whose left column lies left of C2: the merge becomes
    // B2:D4 with B2 at its corner.
    grid.Cells(3, 2).SetSpanRect({3, 2, 5, 4});
    EXPECT_EQ(MergeNames(grid), std::vector<std::string>{"B2:D4"});
    EXPECT_TRUE(grid.Cells(2, 2).IsUnionMainCell());
    EXPECT_EQ(grid.Cells(2, 2).GetText(), u"b2");
    EXPECT_EQ(grid.Cells(3, 2).GetText(), u"main") << "the main cell's value is not cleared";
    EXPECT_TRUE(grid.Cells(2, 3).IsEmpty());
    EXPECT_TRUE(grid.Cells(4, 2).IsEmpty());
    ExpectMergesConsistent(grid);

    grid.SplitCells(Range("C3:C3"));
    EXPECT_EQ(grid.Cells(3, 2).GetText(), u"main") << "splitting shows it again";
}

TEST(Merge, MergeDerivesCommonBordersAndClearsInnerOnes)
{
    TTestGrid grid;
    grid.SetColCount(10);
    grid.SetRowCount(10);
    const TColor red = 0x0000FF;
    // Top edge: B2 shows a line (and every covered cell takes B2's style); left edge: only the
    // neighbours outside show one; bottom edge: the neighbours below disagree; B2's inner right
    // line goes.
    for (int col : {2, 3}) grid.Cells(col, 2).ChangeStyle([&](TGdGridStyle& s) { s.SetBorder(1, 1, red); });
    grid.Cells(1, 2).ChangeStyle([&](TGdGridStyle& s) { s.SetBorder(2, 2, red); });
    grid.Cells(1, 3).ChangeStyle([&](TGdGridStyle& s) { s.SetBorder(2, 2, red); });
    grid.Cells(2, 2).ChangeStyle([&](TGdGridStyle& s) { s.SetBorder(2, 1, red); });
    grid.Cells(2, 4).ChangeStyle([&](TGdGridStyle& s) { s.SetBorder(1, 1, red); }); // below the merge
    grid.Cells(3, 4).ChangeStyle([&](TGdGridStyle& s) { s.SetBorder(1, 2, red); });

    grid.MergeCells(Range("B2:C3"));
    const auto line = [&](int col, int row, int slot) { return grid.Cells(col, row).GetStyle().GetBorderStyle(slot); };
    // The main cell's style is copied first, so the top line (which B2 has) wins everywhere.
    EXPECT_EQ(line(2, 2, 1), 1);
    EXPECT_EQ(line(3, 2, 1), 1);
    EXPECT_EQ(line(2, 2, 0), 2) << "the left edge takes the neighbours' common line";
    EXPECT_EQ(line(2, 3, 0), 2);
    EXPECT_EQ(line(2, 2, 2), 0) << "inner lines go";
    EXPECT_EQ(line(3, 2, 0), 0);
    EXPECT_EQ(line(2, 3, 3), 0) << "the bottom edge got no common line";
    EXPECT_EQ(line(2, 4, 1), 0) << "so the facing lines of the neighbours below go too";
    EXPECT_EQ(line(3, 4, 1), 0);
    EXPECT_EQ(line(1, 2, 2), 2) << "neighbours along an edge with a common line keep theirs";
}

TEST(Merge, ShiftLineSpanTable)
{
    struct TCase {
        TGdLineSpan Before;
        int Index;
        int Delta;
        TGdLineSpan After;
    };
    const TCase cases[] = {
        {{2, 5}, 3, 1, {2, 6}},   // cut by the insertion: widens
        {{2, 5}, 2, 1, {3, 6}},   // insertion at the start: moves
        {{2, 5}, 5, 1, {2, 5}},   // insertion at the end: stays
        {{2, 5}, 6, -2, {2, 5}},  // deletion after: stays
        {{6, 9}, 2, -2, {4, 7}},  // deletion before: moves
        {{2, 5}, 2, -3, {2, 2}},  // wholly deleted: empty
        {{3, 4}, 2, -3, {2, 2}},  // inside the block: empty
        {{2, 5}, 3, -5, {2, 3}},  // ends inside the block: keeps [Start, Index)
        {{3, 8}, 2, -3, {2, 5}},  // starts inside the block
        {{1, 9}, 3, -2, {1, 7}},  // contains the block
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Before.Start) + ".." + std::to_string(c.Before.End) + " at " + std::to_string(c.Index) +
                     " by " + std::to_string(c.Delta));
        EXPECT_EQ(ShiftLineSpan(c.Before, c.Index, c.Delta), c.After);
    }
    EXPECT_EQ(MovedLineIndex(2, 2, 5), 5);
    EXPECT_EQ(MovedLineIndex(4, 2, 5), 3);
    EXPECT_EQ(MovedLineIndex(4, 6, 3), 5);
    EXPECT_EQ(MovedLineIndex(7, 2, 5), 7);
}

TEST(Merge, MergesFollowInsertedAndDeletedLines)
{
    enum TOp { InsCols, DelCols, InsRows, DelRows, ColCount, RowCount };
    struct TCase {
        const char* Before;
        TOp Op;
        int Index;
        int Count;
        const char* After; // "" when the merge is gone
    };
    // Columns: A=1, B=2, C=3, D=4, E=5; rows likewise from 1.
    const TCase cases[] = {
        {"B2:D2", InsCols, 3, 1, "B2:E2"},
        {"B2:D2", InsCols, 2, 1, "C2:E2"},
        {"B2:D2", InsCols, 5, 1, "B2:D2"},
        {"B2:C2", DelCols, 3, 1, ""},          // one cell left: dropped
        {"B2:D3", DelCols, 2, 2, "B2:B3"},     // main cell deleted: the cell moved into B2 leads
        {"C2:D3", DelCols, 2, 4, ""},          // wholly inside the deleted block: gone
        {"B2:D3", DelCols, 3, 5, "B2:B3"},     // ends inside the block: keeps [B, C)
        {"C2:E2", DelCols, 2, 2, "B2:C2"},     // starts inside the block
        {"E2:F3", DelCols, 2, 2, "C2:D3"},     // after the block: moves
        {"B2:C3", InsRows, 3, 2, "B2:C5"},
        {"B2:C3", InsRows, 2, 2, "B4:C5"},
        {"B2:C3", DelRows, 2, 1, "B2:C2"},
        {"B2:C3", DelRows, 1, 5, ""},
        {"B2:B5", DelRows, 3, 10, "B2:B2" /* one cell */},
        {"B2:D5", RowCount, 4, 0, "B2:D3"},    // shrinking the row count cuts merges too
        {"B2:D5", ColCount, 3, 0, "B2:B5"},
        {"B6:C7", RowCount, 6, 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Before) + " op " + std::to_string(c.Op) + " at " + std::to_string(c.Index) + " x" +
                     std::to_string(c.Count));
        TTestGrid grid;
        grid.SetColCount(12);
        grid.SetRowCount(12);
        const TRect before = Range(c.Before);
        grid.Cells(before.Left, before.Top).SetText(u"main");
        grid.MergeCells(before);
        switch (c.Op) {
        case InsCols: grid.InsertColumns(c.Index, c.Count); break;
        case DelCols: grid.DeleteColumns(c.Index, c.Count); break;
        case InsRows: grid.InsertRows(c.Index, c.Count); break;
        case DelRows: grid.DeleteRows(c.Index, c.Count); break;
        case ColCount: grid.SetColCount(c.Index); break;
        case RowCount: grid.SetRowCount(c.Index); break;
        }
        const std::string after = c.After;
        const std::vector<std::string> expected =
            after.empty() || after == "B2:B2" ? std::vector<std::string>{} : std::vector<std::string>{after};
        EXPECT_EQ(MergeNames(grid), expected);
        ExpectMergesConsistent(grid);
    }
}

TEST(Merge, MainCellFollowsTheCornerAfterDeletion)
{
    TTestGrid grid;
    grid.SetColCount(10);
    grid.SetRowCount(10);
    grid.MergeCells(Range("B2:D3"));
    grid.Cells(2, 2).SetText(u"old main");
    grid.DeleteColumns(2, 2);
    ASSERT_EQ(MergeNames(grid), std::vector<std::string>{"B2:B3"});
    EXPECT_TRUE(grid.Cells(2, 2).IsUnionMainCell());
    EXPECT_TRUE(grid.Cells(2, 2).IsEmpty()) << "the cell that moved into the corner holds the content now";
}

TEST(Merge, LookupsOfTheView)
{
    TTestGrid grid;
    grid.SetColCount(10);
    grid.SetRowCount(10);
    grid.MergeCells(Range("B2:C3"));
    grid.MergeCells(Range("D3:E4"));
    const TUnions& unions = grid.GetUnions();
    TRect rect{3, 2, 4, 3}; // C2, exclusive
    unions.ExpandToMerges(rect);
    EXPECT_EQ(rect, (TRect{2, 2, 4, 4})) << "the neighbour D3:E4 is not met";
    rect = {3, 3, 5, 4}; // C3:D3
    unions.ExpandToMerges(rect);
    EXPECT_EQ(rect, (TRect{2, 2, 6, 5}));
    EXPECT_TRUE(unions.IntersectsAny(Range("C3:C3")));
    EXPECT_FALSE(unions.IntersectsAny(Range("F1:F9")));
    TPoint point{5, 4};
    EXPECT_TRUE(unions.MainCellPosition(point));
    EXPECT_EQ(point, (TPoint{4, 3}));
    EXPECT_FALSE(unions.MainCellPosition(point));
    EXPECT_EQ(unions.FindByMainCell(grid.Cells(2, 2)), grid.Cells(3, 3).GetUnion());
    EXPECT_EQ(unions.FindByMainCell(grid.Cells(3, 3)), nullptr);
    EXPECT_EQ(unions.FindByRect({4, 3, 6, 5}), grid.Cells(4, 3).GetUnion());
    EXPECT_EQ(unions.UnionsInRect(Range("A1:D3"), false).size(), 2u);
    EXPECT_EQ(unions.UnionsInRect(Range("A1:D3"), true).size(), 1u);
}
