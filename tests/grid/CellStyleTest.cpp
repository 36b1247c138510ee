/*
 * Tests how cell styles resolve and are stored. Each attribute group of the effective style comes
 * from the cell's own style, else the column's, else the row's, else the grid default, while
 * header cells use only their own style. Equal formats are shared in a table and dropped once no
 * cell uses them. Fonts follow the grid until a cell sets its own, and Clear resets the style only
 * when asked.
 */
#include "support/PlusOneFormula.h"

#include <gtest/gtest.h>

TEST(CellStyle, EffectiveStyleResolvesOwnColumnRowDefault)
{
    TTestGrid grid;
    grid.Columns(2).GetStyle().SetHorzAlign(TGdGridHorzAlign::haRight);
    grid.Rows(3).GetStyle().SetHorzAlign(TGdGridHorzAlign::haCenter);
    grid.Rows(3).GetStyle().SetBgColor(0x00FF00);
    // Row 0 is a header row, and its left alignment must not reach the header cell (2,0), which
    // stays general.
    grid.Rows(0).GetStyle().SetHorzAlign(TGdGridHorzAlign::haLeft);
    const auto align = [&grid](int col, int row) {
        return grid.Cells(col, row).EffectiveStyle(TGdStyleGroup::sgAlignment).GetHorzAlign();
    };
    struct TCase {
        int Col;
        int Row;
        TGdGridHorzAlign Expected;
        const char* Why;
    };
    const TCase cases[] = {
        {2, 3, TGdGridHorzAlign::haRight, "the column comes before the row"},
        {3, 3, TGdGridHorzAlign::haCenter, "the row when the column assigns nothing"},
        {3, 4, TGdGridHorzAlign::haGeneral, "the grid's default style"},
        {2, 0, TGdGridHorzAlign::haGeneral, "a header cell uses its own style only"},
    };
    for (const TCase& testCase : cases) EXPECT_EQ(align(testCase.Col, testCase.Row), testCase.Expected) << testCase.Why;

    TGdCell& own = grid.Cells(2, 3);
    own.ChangeStyle([](TGdGridStyle& style) { style.SetHorzAlign(TGdGridHorzAlign::haJustify); });
    EXPECT_EQ(align(2, 3), TGdGridHorzAlign::haJustify);
    // The cell's own alignment does not hide the row's background: the colour still comes from row
    // 3.
    EXPECT_EQ(own.GetColor(), 0x00FF00u) << "each attribute group resolves on its own";
    // OnCellGetColor overrides the resolved colour each time it is read.
    grid.OnCellGetColor = [](TGdCustomGrid&, TGdCellCoord, TColor& color) { color = clNone; };
    EXPECT_EQ(own.GetColor(), clNone);
}

TEST(CellStyle, EqualFormatsAreSharedAndReleased)
{
    TTestGrid grid;
    const TGdCellFormats& formats = grid.GetCellFormats();
    for (int row = 1; row <= 100; ++row) grid.Cells(1, row).SetColor(0x0000FF);
    // One hundred cells with the same colour share one entry, so there are 2 entries: the default
    // and the blue one.
    EXPECT_EQ(formats.Count(), 2u);
    TGdFont bold;
    bold.SetStyle({fsBold});
    grid.Cells(1, 1).SetFont(bold);
    EXPECT_EQ(formats.Count(), 3u);
    for (int row = 1; row <= 100; ++row) grid.Cells(1, row).SetStyle(DefaultStyle());
    // SetStyle resets every cell, but (1,1) still has its own bold font, which keeps one extra
    // entry. Only SetParentFont(true) drops it, which leaves the default alone.
    EXPECT_EQ(formats.Count(), 2u) << "the bold font is still used";
    grid.Cells(1, 1).SetParentFont(true);
    EXPECT_EQ(formats.Count(), 1u);
}

TEST(CellStyle, FontFollowsTheGridUntilTheCellHasItsOwn)
{
    TTestGrid grid;
    TGdCell& cell = grid.Cells(1, 1);
    TGdFont big;
    big.SetSize(14);
    grid.SetFont(big);
    EXPECT_EQ(cell.GetFont(), big);

    TGdFont red = big;
    red.SetColor(0x0000FF);
    cell.SetFont(red);
    EXPECT_FALSE(cell.GetParentFont());
    // Once the cell has its own font, later grid font changes do not reach it.
    grid.SetFont(TGdFont());
    EXPECT_EQ(cell.GetFont(), red);

    cell.SetParentFont(true);
    EXPECT_EQ(cell.GetFont(), TGdFont());
}

TEST(CellStyle, ClearingResetsTheStyleOnlyWhenAsked)
{
    TTestGrid grid;
    TGdCell& cell = grid.Cells(1, 1);
    cell.SetText(u"12.5%");
    // Clearing with both arguments false empties the value but keeps the percent format that
    // "12.5%" set. A true second argument also resets the style.
    cell.Clear(false, false);
    EXPECT_EQ(cell.GetValueType(), zvtNull);
    EXPECT_EQ(cell.GetStyle().GetFormatString(), u"0.00%");
    cell.Clear(false, true);
    EXPECT_TRUE(cell.GetStyle().IsDefault());

    grid.SetIsProtected(true);
    cell.SetText(u"locked");
    cell.ChangeStyle([](TGdGridStyle& style) { style.SetLocked(true); });
    // With true as the first argument, a locked cell of a protected grid keeps its text.
    cell.Clear(true, false);
    EXPECT_EQ(cell.GetText(), u"locked") << "a locked cell of a protected grid cannot be edited";
}

TEST(CellStyle, RestylingACellWithItsOwnFontAgainAndAgain)
{
    TTestGrid grid;
    TGdCell& cell = grid.Cells(1, 1);
    TGdFont bold;
    bold.SetStyle({fsBold});
    cell.SetFont(bold);
    // Each step also colours a new cell, so the format table keeps growing while (1,1) is restyled
    // 200 times. Its own bold font must survive every change.
    for (TColor color = 1; color <= 200; ++color) {
        grid.Cells(2, static_cast<int>(color)).SetColor(color); // keeps the table growing
        cell.SetColor(color);
    }
    EXPECT_EQ(cell.GetFont(), bold);
    EXPECT_EQ(cell.GetColor(), 200u);
}
