// Fitting with the fixed metrics: the 9-point default font is 12 pixels high, Latin characters
// are 6 pixels wide and CJK ones 12; a line pitch is 14 (leading 2) and the descent 3.
#include "support/PlusOneFormula.h"
#include "platform/headless/FakeWindowHost.h"

#include <gtest/gtest.h>

namespace {

void Wrap(TGdCell& cell)
{
    cell.ChangeStyle([](TGdGridStyle& style) { style.SetWrapText(true); });
}

// Three words of ten letters: 60 pixels each, so one per line in a 73-pixel column (69 usable).
const char16_t* ThreeLines = u"aaaaaaaaaa bbbbbbbbbb cccccccccc";
// 3 x 14 + 3 - 2 = 43, one pixel of the measure and one of the fit.
constexpr int ThreeLineHeight = 45;

} // namespace

TEST(AutoSize, RowHeightFollowsWrappedTextWhenAutomatic)
{
    TTestGrid grid;
    grid.SetRowCount(10);
    grid.SetAutoRowHeight(true);
    TGdCell& cell = grid.Cells(1, 2);
    Wrap(cell);
    cell.SetText(ThreeLines);
    EXPECT_EQ(grid.GetRowHeights(2), ThreeLineHeight);

    grid.Cells(2, 2).SetText(u"short");
    EXPECT_EQ(grid.GetRowHeights(2), ThreeLineHeight) << "the tallest cell decides";
    cell.SetText(u"one line");
    EXPECT_EQ(grid.GetRowHeights(2), 19) << "never below the default height";

    grid.BeginUpdate();
    cell.SetText(ThreeLines);
    EXPECT_EQ(grid.GetRowHeights(2), 19) << "deferred while updating";
    grid.EndUpdate();
    EXPECT_EQ(grid.GetRowHeights(2), ThreeLineHeight);

    grid.SetRowHeight(3, 22);
    grid.Rows(3).SetCustomHeight(true);
    Wrap(grid.Cells(1, 3));
    grid.Cells(1, 3).SetText(ThreeLines);
    EXPECT_EQ(grid.GetRowHeights(3), 22) << "an explicit height stays";
    grid.SetAllowAutoAdjustCustomRowHeight(true);
    grid.AdjustRowHeight(3);
    EXPECT_EQ(grid.GetRowHeights(3), ThreeLineHeight);
}

TEST(AutoSize, RowHeightSkipsTallMergesAndWidensByHorizontalOnes)
{
    TTestGrid grid;
    grid.SetColCount(6);
    grid.SetRowCount(10);
    TGdCell& tall = grid.Cells(1, 2);
    Wrap(tall);
    tall.SetText(ThreeLines);
    grid.MergeCells({1, 2, 1, 3});
    grid.AdjustRowHeight(2);
    EXPECT_EQ(grid.GetRowHeights(2), 19) << "a merge taller than the row does not count";

    TGdCell& wide = grid.Cells(1, 5);
    Wrap(wide);
    wide.SetText(ThreeLines);
    grid.AdjustRowHeight(5);
    EXPECT_EQ(grid.GetRowHeights(5), ThreeLineHeight);
    grid.MergeCells({1, 5, 2, 5}); // 69 + 73 pixels: two words fit on a line
    grid.AdjustRowHeight(5);
    EXPECT_EQ(grid.GetRowHeights(5), 2 * 14 + 3 - 2 + 2);
}

TEST(AutoSize, ColumnFitsItsWidestShownLine)
{
    TTestGrid grid;
    grid.SetColCount(6);
    grid.SetRowCount(10);
    grid.Cells(2, 1).SetText(u"abc");
    grid.Cells(2, 2).SetText(u"中文字");
    grid.AutoFitColumn(2);
    EXPECT_EQ(grid.GetColWidths(2), 36 + 9);

    grid.Cells(3, 1).SetText(u"a\nbbbbbbbbbb"); // second line starts at 14, inside a 19-pixel row
    grid.AutoFitColumn(3);
    EXPECT_EQ(grid.GetColWidths(3), 60 + 9);
    grid.SetRowHeight(1, 10);
    grid.AutoFitColumn(3);
    EXPECT_EQ(grid.GetColWidths(3), 6 + 9) << "lines below the shown height do not count";

    grid.Cells(4, 2).SetText(u"merged across columns");
    grid.MergeCells({4, 2, 5, 2});
    grid.AutoFitColumn(4);
    EXPECT_EQ(grid.GetColWidths(4), 73) << "no cell contributes: the width stays";
    grid.AutoFitColumn(1);
    EXPECT_EQ(grid.GetColWidths(1), 73);

    TGdFakeWindowHost host(grid, {50, 300});
    grid.SetHost(&host);
    grid.Cells(2, 3).SetText(u"a rather long text for a narrow window");
    grid.AutoFitColumn(2);
    EXPECT_EQ(grid.GetColWidths(2), 50) << "at most the client width";
    grid.SetHost(nullptr);
}
