/*
 * Tests that BeginUpdate and EndUpdate nest as a counter that stops at zero. While any level is
 * open the grid raises no cell events and asks the host for no repaint, but it still tracks its
 * used extent. Closing the last level with true repaints once; closing it with false does not
 * repaint at all.
 */
#include "support/PlusOneFormula.h"
#include "platform/headless/FakeWindowHost.h"

#include <gtest/gtest.h>

TEST(UpdateBracket, NestsAndNeverGoesBelowZero)
{
    TTestGrid grid;
    // An EndUpdate with nothing open must leave the count at zero; otherwise the two BeginUpdate
    // calls below would reach only one, and the first EndUpdate would end updating.
    grid.EndUpdate();
    EXPECT_FALSE(grid.IsUpdating());
    grid.BeginUpdate();
    grid.BeginUpdate();
    grid.EndUpdate();
    EXPECT_TRUE(grid.IsUpdating());
    grid.EndUpdate();
    EXPECT_FALSE(grid.IsUpdating());
}

TEST(UpdateBracket, HoldsBackEventsAndRepaintsUntilTheLastLevel)
{
    TTestGrid grid;
    TGdFakeWindowHost host(grid);
    int events = 0;
    grid.OnCellValueChanged = [&events](TGdCell&) { ++events; };
    grid.OnCellTextChangingW = [&events](TGdCustomGrid&, TGdCellCoord, WideString&, bool&) { ++events; };
    host.ClearInvalidations();

    grid.BeginUpdate();
    grid.BeginUpdate();
    grid.Cells(1, 1).SetText(u"1");
    grid.Cells(2, 2).SetAsFloat(2);
    grid.Cells(3, 3).SetColor(0x00FF00);
    // Closing the inner level only lowers the count, so nothing is flushed yet, whatever the
    // argument.
    grid.EndUpdate(true);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(host.Invalidations().empty());
    grid.EndUpdate(true);
    ASSERT_EQ(host.Invalidations().size(), 1u);
    // The one invalidation covers the whole 400 by 300 rectangle rather than one per edited cell.
    EXPECT_EQ(host.Invalidations()[0], (TRect{0, 0, 400, 300}));
    EXPECT_EQ(grid.GetUsedColCount(), 3);
    EXPECT_EQ(grid.GetUsedRowCount(), 3) << "the used extent grows while updating too";

    host.ClearInvalidations();
    grid.BeginUpdate();
    grid.Cells(1, 1).SetText(u"2");
    grid.EndUpdate(false);
    EXPECT_TRUE(host.Invalidations().empty());

    grid.Cells(1, 1).SetText(u"3");
    // One unbracketed SetText fires both handlers, so events reaches 2; the edits held back inside
    // the brackets are never replayed.
    EXPECT_EQ(events, 2);
    EXPECT_FALSE(host.Invalidations().empty());
    grid.Cells(9, 9).Clear(false, false);
    EXPECT_EQ(grid.GetUsedRowCount(), 3) << "an empty cell does not widen it";
}
