/*
 * Checks how a data grid makes and keeps its footer grid: the footer appears with the first row
 * count above 0 and is never dropped, copies the owner's settings when made and again on Loaded,
 * and docks as a child window along the bottom of the host, shortening the grid's data area. Its
 * formulas read the owner's cells, and number formatting goes through the owner's handler with the
 * footer as sender. Each test builds its own grid or sheet, so no state passes between tests.
 */
#include "cells/GdFooterGridFixedCell.h"
#include "support/FooterSheet.h"

#include <gtest/gtest.h>

// The footer comes with the first row count above 0 and stays; 0 leaves it without rows.
TEST(FooterGrid, RowCountMakesTheFooterWhichThenStays)
{
    TVelaDataGrid grid;
    EXPECT_EQ(grid.GetFooterRowCount(), 0);
    // Zero and negative counts before any footer exists create nothing, and the count still reads
    // 0.
    grid.SetFooterRowCount(0);
    grid.SetFooterRowCount(-3);
    EXPECT_EQ(grid.GetFooterGrid(), nullptr) << "no rows asked for, no footer made";

    grid.SetFooterRowCount(2);
    TGdFooterGrid* footer = grid.GetFooterGrid();
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(&footer->GetOwnerGrid(), &grid);
    EXPECT_EQ(grid.GetFooterRowCount(), 2);
    // The rows asked for come after the footer's fixed rows, so 2 asked gives fixed count plus 2.
    EXPECT_EQ(footer->GetRowCount(), footer->GetFixedRowCount() + 2);
    EXPECT_EQ(footer->GetRowHeights(0), 0) << "the footer's header row is 0 high";
    // Because the header row has height 0, the total is just the two data rows at the default
    // height.
    EXPECT_EQ(footer->RowsHeight(), 2 * footer->GetDefaultRowHeight());

    // Setting 0 keeps the same footer object; only its rows go, so its height falls to 0.
    grid.SetFooterRowCount(0);
    EXPECT_EQ(grid.GetFooterGrid(), footer) << "the footer stays for the grid's lifetime";
    EXPECT_EQ(grid.GetFooterRowCount(), 0);
    EXPECT_EQ(footer->RowsHeight(), 0);
    grid.SetFooterRowCount(-1);
    EXPECT_EQ(grid.GetFooterRowCount(), 0);
}

// The footer is made from the grid's settings and sets itself up as a footer.
TEST(FooterGrid, SetUpFromTheGrid)
{
    TTestSheet s(8, 10);
    TVelaDataGrid& grid = *s.Sheet;
    grid.SetFixedColCount(2);
    grid.SetVisualStyle(TGdGridVisualStyle::vsClassic);
    grid.GetFixedCellStyle().SetGradientStart(40);
    grid.GetFixedCellStyle().SetBgColor(fcsNormal, 0x00123456);
    grid.SetGridLineColor(0x00ABCDEF);
    // The owner gets both row options, but only goUnequalRowHeight may reach the footer.
    grid.SetOptions(grid.GetOptions() | TGridOptions{goUnequalRowHeight, goRowSizing});
    grid.SetDefaultColWidth(70);
    grid.SetColWidth(3, 77);
    grid.SetColWidth(0, 30);
    grid.SetViewLockCol(4);
    grid.SetFooterRowCount(1);

    const TGdFooterGrid& footer = *grid.GetFooterGrid();
    EXPECT_EQ(footer.GetFixedColCount(), 2);
    EXPECT_EQ(footer.GetColCount(), 9);
    EXPECT_EQ(footer.GetVisualStyle(), TGdGridVisualStyle::vsClassic);
    EXPECT_EQ(footer.GetFixedCellStyle().GetGradientStart(), 40);
    EXPECT_EQ(footer.GetFixedCellStyle().GetBgColor(fcsNormal), 0x00123456);
    // The classic style turns the gradient off even though the gradient start of 40 was copied.
    EXPECT_FALSE(footer.GetFixedCellStyle().GetShowGradient());
    EXPECT_EQ(footer.GetGridLineColor(), 0x00ABCDEF);
    EXPECT_EQ(footer.GetOptions(), TGridOptions{goUnequalRowHeight}) << "only the row height option is taken";
    for (int col = 0; col < footer.GetColCount(); ++col) EXPECT_EQ(footer.GetColWidths(col), grid.GetColWidths(col)) << col;
    EXPECT_EQ(footer.GetViewLockCol(), 4);
    EXPECT_EQ(footer.GetDefaultColWidth(), 70);

    EXPECT_EQ(footer.GetBorderStyle(), TGdBorderStyle::bsNone);
    EXPECT_FALSE(footer.GetSelection().GetShowSelection());
    // These are the footer's own extended options, not the owner's: no scroll bars, wheel ignored,
    // formulas computed, locked and unlocked cells selectable.
    EXPECT_EQ(footer.GetOptionsEx(), (TGridOptionsEx{goxHideHorzScrollBar, goxHideVertScrollBar, goIgnoreMouseWheel, goxSupportFormula,
                                                     goxAutoCalculate, goxCanSelectLocked, goxCanSelectUnLocked}));
    EXPECT_EQ(footer.GetFormulaHost(), grid.GetFormulaHost()) << "the owner's registry";
    EXPECT_EQ(&footer.GetCellClass(0, 1), &CellClassOf<TFooterGridFixedCell>());
    EXPECT_EQ(&footer.GetCellClass(3, 1), &CellClassOf<TGdTextBoxCell>());

    // An owner with neither row option gives a footer with no options at all.
    TVelaDataGrid plain;
    plain.SetOptions({goRowSizing, goColSizing});
    plain.SetFooterRowCount(1);
    EXPECT_EQ(plain.GetFooterGrid()->GetOptions(), TGridOptions{});
}

// After loading, the footer takes the grid's look again.
TEST(FooterGrid, LoadedPassesTheLookOn)
{
    TVelaDataGrid grid;
    grid.SetFooterRowCount(1);
    grid.SetVisualStyle(TGdGridVisualStyle::vsExcel2007);
    grid.GetFixedCellStyle().SetGradientStop(33);
    grid.SetGridLineColor(clRed);
    const TGdFooterGrid& footer = *grid.GetFooterGrid();
    // Changes made after the footer exists do not reach it until Loaded copies the look again.
    EXPECT_NE(footer.GetVisualStyle(), TGdGridVisualStyle::vsExcel2007);
    grid.Loaded();
    EXPECT_EQ(footer.GetVisualStyle(), TGdGridVisualStyle::vsExcel2007);
    EXPECT_EQ(footer.GetFixedCellStyle().GetGradientStop(), 33);
    EXPECT_TRUE(footer.GetFixedCellStyle().GetUseGradientColorValue());
    EXPECT_EQ(footer.GetGridLineColor(), clRed);
}

// The footer is a second window at the bottom of the grid's; the data area ends above it, also
// when scrolled to the end, and the footer follows the window's size.
TEST(FooterGrid, DocksAtTheBottomAndShrinksTheDataArea)
{
    // A footerless sheet with the same 60 rows gives the baseline maximum top row.
    TInputSheet plain;
    plain.Grid.SetRowCount(60);
    plain.Grid.SetTopRow(plain.Grid.MaxTopRow());
    const int plainMaxTop = plain.Grid.MaxTopRow();

    TFooterSheet s;
    s.Grid.SetRowCount(60);
    const int height = s.Footer().RowsHeight();
    ASSERT_GT(height, 0);
    EXPECT_EQ(s.Host.Children().size(), 1u);
    EXPECT_TRUE(s.FooterWindow().IsVisible());
    // On the 400 by 300 host, a footer h pixels high takes the band from y = 300 - h to 300, and
    // the grid's view shrinks by h.
    EXPECT_EQ(s.FooterWindow().GetBounds(), (TRect{0, 300 - height, 400, 300}));
    EXPECT_EQ(s.FooterHost().ClientSize(), (TSize{400, height}));
    EXPECT_EQ(s.Footer().Host(), &s.FooterHost());
    EXPECT_EQ(s.Grid.ViewSize(), (TSize{400, 300 - height}));

    s.Grid.SetTopRow(s.Grid.MaxTopRow());
    // The shorter data area needs a later top row to bring row 59 above the footer.
    EXPECT_GT(s.Grid.MaxTopRow(), plainMaxTop) << "the rows the footer covers are scrolled into view";
    const TPoint last = s.Grid.LastVisibleCell(true);
    EXPECT_EQ(last.Y, 59);
    EXPECT_LE(s.Grid.CellRectToPixels({1, 59, 1, 59}).Bottom, 300 - height) << "the last row shows above the footer";

    s.Host.Resize({300, 200});
    EXPECT_EQ(s.FooterWindow().GetBounds(), (TRect{0, 200 - height, 300, 200}));
    EXPECT_EQ(s.Grid.ViewSize(), (TSize{300, 200 - height}));

    // Row count 0 hides the footer window without destroying it, and the data area takes the full
    // height back.
    s.Data().SetFooterRowCount(0);
    EXPECT_FALSE(s.FooterWindow().IsVisible());
    EXPECT_EQ(s.Grid.ViewSize(), (TSize{300, 200}));
    EXPECT_EQ(s.Host.Children().size(), 1u) << "one window, kept";
}

// A footer made before the grid has a window docks once the window lays the grid out.
TEST(FooterGrid, DocksWhenTheWindowComes)
{
    TVelaDataGrid grid;
    grid.SetFooterRowCount(1);
    // The footer was made before the host existed, so nothing docks until Resize lays the grid
    // out.
    TGdFakeWindowHost host(grid, {200, 100});
    EXPECT_TRUE(host.Children().empty());
    host.Resize({200, 120});
    ASSERT_EQ(host.Children().size(), 1u);
    const int height = grid.GetFooterGrid()->RowsHeight();
    EXPECT_EQ(host.Children()[0]->GetBounds(), (TRect{0, 120 - height, 200, 120}));
}

// Footer formulas read the grid's cells and follow their changes; number formats are the
// grid's to answer.
TEST(FooterGrid, FormulasComputeFromTheGrid)
{
    TFooterSheet s;
    s.Enter(u"B1", u"4");
    s.Enter(u"B2", u"5");
    TGdCell& total = s.Footer().Cells(2, 1);
    // Worked sum: 4 + 5 = 9; entering B3 = 10 gives 19; clearing B1 gives 15; inserting a row
    // inside the range widens it to B1:B4 and keeps 15; the new B2 = 1 gives 16.
    total.SetEditText(u"=SUM(B1:B3)");
    EXPECT_EQ(total.GetText(), u"9");
    s.Enter(u"B3", u"10");
    EXPECT_EQ(total.GetText(), u"19");
    s.Enter(u"B1", u"");
    EXPECT_EQ(total.GetText(), u"15");
    s.Grid.InsertRows(2, 1);
    EXPECT_EQ(total.GetText(), u"15") << "the range grows with the rows inserted in it";
    s.Enter(u"B2", u"1");
    EXPECT_EQ(total.GetText(), u"16");
    EXPECT_EQ(s.CycleReports(), 0u);
    EXPECT_EQ(s.Footer().Cells(2, 1).GetEditText(), u"=SUM(B1:B4)");

    TGdCustomGrid* asked = nullptr;
    // The handler is set on the owner grid, but the footer's cell calls it with the footer as
    // sender, and useDefault = false makes the returned text replace the number.
    s.Grid.OnFormatNumber = [&asked](TGdCustomGrid& sender, TGdCell&, WideString& text, bool& useDefault) {
        asked = &sender;
        text = u"九";
        useDefault = false;
    };
    EXPECT_EQ(total.GetText(), u"九");
    EXPECT_EQ(asked, &s.Footer());
}
