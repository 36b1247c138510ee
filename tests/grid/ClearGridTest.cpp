/*
 * Checks that ClearCellStore and ClearAll remove every kind of content the fixture puts into one
 * grid: cells, a formula, a shown comment, a merge, an image, cell classes, sizes, and hidden rows
 * and columns. Both clears must also end an open edit without saving it, and leave the history
 * with nothing to undo. Each test calls one of the two clears, runs the shared checks in
 * ExpectNoContent, and then checks what differs. ClearCellStore keeps column widths and
 * visibility, while ClearAll also resets sizes, fixed sizes and shown comments.
 */
#include "history/GdGridUnRedo.h"
#include "platform/GdPicture.h"
#include "support/InputGrid.h"

#include <gtest/gtest.h>

namespace {

// A grid with something of everything ClearCellStore and ClearAll take away, the editor open on
// B2 with typed text, and its edits in a history.
class ClearGridTest : public ::testing::Test {
protected:
    ClearGridTest()
    {
        // The sink is set before the edits so each of them is recorded, which the CanUndo checks
        // here and after the clear rely on.
        Grid().SetCommandSink(&History);
        Grid().EnterCellText(1, 1, u"12");
        Grid().EnterCellText(2, 3, u"=A1*2");
        Grid().Cells(3, 4).SetPostil(u"备注");
        Grid().ShowPostil(3, 4, true);
        Grid().MergeCells({1, 5, 2, 6});
        Grid().AddImage(TGdPicture::FromBitmap(TGdBitmap(2, 2)));
        Grid().SetCellClass(4, 2, &CellClassOf<TGdCell>());
        Grid().SetColumnCellClass(5, &CellClassOf<TGdCell>());
        Grid().SetRowHeight(2, 40);
        Grid().SetRowVisible(7, false);
        Grid().SetColWidth(3, 120);
        Grid().SetColVisible(4, false);
        Grid().SetColWidth(0, 60);
        Grid().SetRowHeight(0, 30);
        // Clicking B2 and typing opens the editor with text that is never committed, so an empty
        // cell store afterwards shows the clear dropped it.
        T.Click(2, 2);
        T.Type(u"typed");
        EXPECT_TRUE(Grid().IsEditing());
        EXPECT_TRUE(History.CanUndo());
    }
    TGdCustomGrid& Grid() { return T.Grid; }

    void ExpectNoContent()
    {
        EXPECT_FALSE(Grid().IsEditing());
        EXPECT_EQ(Grid().GetCellStore().CellCount(), 0u) << "the edit ended unsaved";
        EXPECT_EQ(Grid().GetUnions().GetCount(), 0);
        EXPECT_EQ(Grid().ImageCount(), 0);
        EXPECT_EQ(Grid().GetOwnCellClass(4, 2), nullptr);
        EXPECT_EQ(Grid().GetColumnCellClass(5), nullptr);
        EXPECT_EQ(Grid().GetRowHeights(2), Grid().GetDefaultRowHeight());
        EXPECT_EQ(Grid().GetHiddenRowCount(), 0);
        // Neither clear shrinks the grid: the expected counts are still the six columns and eleven
        // rows.
        EXPECT_EQ(Grid().GetColCount(), 6);
        EXPECT_EQ(Grid().GetRowCount(), 11);
        // The edits recorded before cannot write old cells into the empty grid.
        EXPECT_FALSE(History.CanUndo());
        // Undo is called anyway to show it writes nothing back into the cleared store.
        History.Undo();
        EXPECT_EQ(Grid().GetCellStore().CellCount(), 0u);
    }

    // Declared before T, so it is built first and destroyed after the grid that points to it.
    TVelaGridCommandHistory History; // outlives the grid
    TInputGrid T;
};

} // namespace

TEST_F(ClearGridTest, ClearCellStoreKeepsWidthsAndCounts)
{
    Grid().ClearCellStore();
    ExpectNoContent();
    // Width 120 and the hidden column 4 come from the fixture; ClearCellStore leaves them, unlike
    // ClearAll in the next test.
    EXPECT_EQ(Grid().GetColWidths(3), 120);
    EXPECT_FALSE(Grid().GetColVisible(4));
    Grid().EnterCellText(1, 1, u"new");
    EXPECT_TRUE(History.CanUndo()) << "the grid records edits again";
}

TEST_F(ClearGridTest, ClearAllAlsoResetsSizesAndCommentBoxes)
{
    Grid().ClearAll();
    ExpectNoContent();
    EXPECT_EQ(Grid().GetColWidths(3), Grid().GetDefaultColWidth());
    EXPECT_TRUE(Grid().GetColVisible(4));
    // The fixed column 0 and fixed row 0 return to their own fixed defaults, not to the defaults
    // of ordinary columns and rows.
    EXPECT_EQ(Grid().GetColWidths(0), Grid().GetDefaultFixedColWidth());
    EXPECT_EQ(Grid().GetRowHeights(0), Grid().GetDefaultFixedRowHeight());
    EXPECT_TRUE(Grid().GetShownPostils().empty());
    // No update is left pending once ClearAll returns.
    EXPECT_FALSE(Grid().IsUpdating());
}
