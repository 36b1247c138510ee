/*
 * Checks TGridHelper's walks over a multi-range grid selection: every cell once in row-then-column
 * order, only stored cells, and each column once in either direction. It also checks how a false
 * or throwing callback ends a walk and the grid's update bracket. Select rebuilds the selection
 * the way Ctrl-clicks add ranges.
 */
#include "app/GdScratchIntLists.h"
#include "app/GridHelper.h"

#include "core/GdCellNames.h"
#include "support/TestSheet.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Selects the ranges one after the other as Ctrl and the mouse do, given as "A1:B2" or "C3".
void Select(TGdCustomGrid& grid, const std::vector<std::u16string>& ranges)
{
    TGdGridSelection& selection = grid.GetSelection();
    selection.ClearRanges();
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const std::u16string& text = ranges[i];
        const std::size_t colon = text.find(u':');
        const TGdCellName from = *ParseCellName(text.substr(0, colon));
        // A name without a colon is a one-cell range; ParseCellName's result is dereferenced, so
        // each name must parse.
        const TGdCellName to = colon == std::u16string::npos ? from : *ParseCellName(text.substr(colon + 1));
        // Before a later range is selected, the current one is pushed into the extra ranges so it
        // stays selected.
        if (i > 0) selection.AddRange(selection.GetInclusiveRect());
        selection.SelectRange(from.Col, from.Row, to.Col, to.Row);
    }
}

std::string Name(int col, int row) { return CellName(col, row); }

class GridHelperTest : public ::testing::Test {
protected:
    TTestSheet Sheet{10, 10};
    TGdScratchIntLists Lists;
    TGridHelper Helper{Lists};
};

TEST_F(GridHelperTest, EachCellInsideTheRangesIsVisitedOnceRowsFirst)
{
    struct Case {
        std::vector<std::u16string> Ranges;
        std::string Visits;
    };
    // Overlaps and repeats are visited once, in row order and then column order, whatever the
    // range order: A1:B2 with B2:C3 gives row 2 as A2 B2 C2, and C1:C2 before A1:A2 still starts
    // at A1.
    const Case cases[] = {
        {{u"A1:A2", u"C3:C4"}, "A1 A2 C3 C4 "},
        {{u"B2"}, "B2 "},
        {{u"A1:B2", u"B2:C3"}, "A1 B1 A2 B2 C2 B3 C3 "},
        {{u"C1:C2", u"A1:A2"}, "A1 C1 A2 C2 "},
        {{u"A1:C1", u"A1:C1", u"B1"}, "A1 B1 C1 "},
    };
    for (const Case& c : cases) {
        Select(Sheet.Grid, c.Ranges);
        std::string visits;
        EXPECT_TRUE(Helper.ForEachSelectedCell(Sheet.Grid, false, [&](TGdCustomGrid&, int row, int col) {
            visits += Name(col, row) + " ";
            return true;
        }));
        EXPECT_EQ(visits, c.Visits);
    }
}

TEST_F(GridHelperTest, StoredCellWalkVisitsOnlyExistingCellsInsideTheRanges)
{
    for (const char16_t* name : {u"A1", u"C1", u"B3", u"C4", u"E5"}) Sheet.Enter(name, u"x");
    struct Case {
        std::vector<std::u16string> Ranges;
        std::string Visits;
    };
    // Only A1, C1, B3, C4 and E5 are stored, so empty cells inside the ranges are skipped and
    // F6:I9 yields nothing.
    const Case cases[] = {
        {{u"A1:A2", u"C3:C4"}, "A1 C4 "},
        {{u"A1:I9"}, "A1 C1 B3 C4 E5 "},
        {{u"B1:C4", u"A1:B3"}, "A1 C1 B3 C4 "},
        {{u"F6:I9"}, ""},
    };
    for (const Case& c : cases) {
        Select(Sheet.Grid, c.Ranges);
        std::string visits;
        Helper.ForEachSelectedStoredCell(Sheet.Grid, false, [&](TGdCell& cell) {
            visits += cell.GetRefName() + " ";
            return true;
        });
        EXPECT_EQ(visits, c.Visits);
    }
}

TEST_F(GridHelperTest, ColumnsAreVisitedOnceInEitherDirection)
{
    Select(Sheet.Grid, {u"B1:D2", u"C5:E5", u"H1"});
    for (const bool reverse : {false, true}) {
        std::string visits;
        Helper.ForEachSelectedCol(Sheet.Grid, reverse, false, [&](TGdCustomGrid&, int col) {
            visits += ColumnName(col) + " ";
            return true;
        });
        // Columns B to D, C to E and H merge into B, C, D, E, H, and are reversed when asked.
        EXPECT_EQ(visits, reverse ? "H E D C B " : "B C D E H ");
    }
}

TEST_F(GridHelperTest, AFalseCallbackStopsTheWalkAndAThrowingOneLeavesTheUpdateBracket)
{
    Select(Sheet.Grid, {u"A1:C3"});
    int visits = 0;
    // Returning false on the second visit ends the walk and makes it return false; the grid is in
    // its update bracket only while the walk runs.
    EXPECT_FALSE(Helper.ForEachSelectedCell(Sheet.Grid, false, [&](TGdCustomGrid& grid, int, int) {
        EXPECT_TRUE(grid.IsUpdating());
        return ++visits < 2;
    }));
    EXPECT_EQ(visits, 2);
    EXPECT_FALSE(Sheet.Grid.IsUpdating());

    EXPECT_THROW(Helper.ForEachSelectedCol(Sheet.Grid, false, false, [](TGdCustomGrid&, int) -> bool { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_FALSE(Sheet.Grid.IsUpdating());
    // With the second argument true, the callbacks run outside any update bracket.
    Helper.ForEachSelectedCell(Sheet.Grid, true, [](TGdCustomGrid& grid, int, int) {
        EXPECT_FALSE(grid.IsUpdating());
        return true;
    });
}

} // namespace
