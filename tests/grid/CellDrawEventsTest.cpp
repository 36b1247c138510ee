/*
 * Paints a grid through a fake window host that records every drawing call, then checks the
 * custom-draw events. It covers OnDrawCell at its erase and paint stages, the text events with the
 * font chosen by OnCellGetFont, column fonts, and hints supplied by OnShowHint. The fixture sizes
 * the grid and the window, puts "text" in B2, and moves the current cell away so selection drawing
 * stays off the inspected cells.
 */
#include "grid/GXGrid.h"
#include "support/TestGrid.h"
#include "platform/headless/FakeWindowHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// B2 is at pixels (114, 39) to (186, 57) inside its grid lines.
class CellDrawEventsTest : public ::testing::Test {
protected:
    CellDrawEventsTest()
    {
        Grid.SetColCount(10);
        Grid.SetRowCount(20);
        Host.Resize({400, 300});
        Grid.Cells(2, 2).SetText(u"text");
        Grid.GetSelection().SetCurrent({4, 12}); // away from the cells looked at
    }
    // Invalidating first makes each call repaint the whole client area, so the returned recording
    // holds every visible cell.
    const TGdRecordingCanvas& PaintAll()
    {
        Host.InvalidateAll();
        return Host.Paint();
    }

    TTestGrid Grid;
    // Members are built in declaration order, so Grid exists before Host takes it.
    TGdFakeWindowHost Host{Grid, {400, 300}};
};

TEST_F(CellDrawEventsTest, DrawCellStagesWrapTheBackgroundAndTheContentAndCanReplaceThem)
{
    std::vector<std::string> log;
    Grid.OnDrawCell = [&](TGdCustomGrid&, TGdCanvas& Canvas, const TRect& Rect, TGdCellCoord Coord,
                          TGxCustomDrawStage Stage, bool& DefaultDraw) {
        // Every painted cell fires the event; only B2 is logged and checked.
        if (Coord != TGdCellCoord{2, 2}) return;
        // The array is indexed by the stage value, so its order follows the stage enumeration.
        static const char* const Names[] = {"pre-paint", "post-paint", "pre-erase", "post-erase"};
        log.push_back(Names[Stage]);
        EXPECT_EQ(Rect, (TRect{114, 39, 186, 57}));
        // Clearing DefaultDraw at pre-paint stops the grid drawing the content, so "text" never
        // appears. The post-paint stage still fires.
        if (Stage == cdPrePaint) {
            DefaultDraw = false;
            Canvas.SetBrush(TGdBrush::Solid(clRed));
            Canvas.FillRect(Rect);
        }
    };
    const TGdRecordingCanvas& screen = PaintAll();
    // Both erase stages come before both paint stages.
    EXPECT_EQ(log, (std::vector<std::string>{"pre-erase", "post-erase", "pre-paint", "post-paint"}));
    EXPECT_EQ(screen.FindText(u"text"), nullptr); // replaced by the handler's drawing
    EXPECT_EQ(screen.Pixel(150, 45), clRed);
}

TEST_F(CellDrawEventsTest, TextEventsSeeTheTextAndFontAndMayDrawInstead)
{
    TGdFont bold = Grid.GetFont();
    bold.SetStyle({fsBold});
    Grid.OnCellGetFont = [&](TGdCustomGrid&, TGdCellCoord Coord, TGdFont& Font) {
        if (Coord == TGdCellCoord{2, 2}) Font = bold;
    };
    std::vector<std::string> seen;
    Grid.OnDrawCellText = [&](TGdCustomGrid&, TGdCanvas& Canvas, const TRect&, TGdCellCoord Coord, const std::string& Text,
                              bool& DefaultDraw) {
        // Header cells pass through the text event too. Skipping them keeps seen limited to data
        // texts.
        if (Coord.Row == 0 || Coord.Col == 0) return; // the headers
        seen.push_back(Text);
        if (Coord == TGdCellCoord{2, 2}) {
            EXPECT_EQ(Canvas.GetFont().GetStyle(), bold.GetStyle());
        }
        // A false DefaultDraw keeps the grid from drawing that text; here this happens only for
        // "hidden".
        DefaultDraw = Text != "hidden";
    };
    Grid.Cells(3, 2).SetText(u"hidden");
    const TGdRecordingCanvas& screen = PaintAll();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "text"), seen.end());
    ASSERT_NE(screen.FindText(u"text"), nullptr);
    EXPECT_EQ(screen.FindText(u"text")->Font.GetStyle(), bold.GetStyle());
    EXPECT_EQ(screen.FindText(u"hidden"), nullptr);

    // The wide handler, when assigned, is used alone.
    int wide = 0;
    // Once the wide handler is set, the narrow handler no longer runs, which is why seen stays
    // empty.
    Grid.OnDrawCellTextW = [&](TGdCustomGrid&, TGdCanvas&, const TRect&, TGdCellCoord, const WideString&, bool&) { ++wide; };
    seen.clear();
    PaintAll();
    EXPECT_GT(wide, 0);
    EXPECT_TRUE(seen.empty());
}

TEST_F(CellDrawEventsTest, AColumnWithItsOwnFontDrawsItsDataCellsInIt)
{
    TGdFont large = Grid.GetFont();
    large.SetSize(20);
    TGdGridColumn& column = Grid.Columns(2);
    column.SetFont(large);
    column.SetUseColumnFont(true);
    const TGdRecordingCanvas& screen = PaintAll();
    EXPECT_EQ(screen.FindText(u"text")->Font.GetSize(), 20);
    // The header letter of column 2 keeps the grid font: the column font reaches only data cells.
    EXPECT_NE(screen.FindText(u"B")->Font.GetSize(), 20); // not the header
}

TEST_F(CellDrawEventsTest, ShowHintMaySupplyTheHintOfAnyDataCell)
{
    // Only D4 gets a hint; for other cells the handler leaves the defaults alone.
    Grid.OnShowHint = [](TGdCustomGrid&, WideString& Text, bool& CanShow, TGdHint& Info, TGdCellCoord Coord) {
        if (Coord != TGdCellCoord{4, 4}) return;
        Text = u"supplied";
        CanShow = true;
        // The expected area below is D4's pixel rectangle shrunk by one pixel on each side. This
        // shows the handler starts from the cell's own rectangle.
        Info.Area = Info.Area.Inflate(-1, -1);
    };
    // A hint is supplied even though no cell object was ever created at D4.
    const std::optional<TGdHint> hint = Grid.HintAt({300, 80}); // D4, no cell object
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(hint->Text, u"supplied");
    EXPECT_EQ(hint->Area, Grid.CellRectToPixels({4, 4, 4, 4}).Inflate(-1, -1));
    EXPECT_FALSE(Grid.HintAt({300, 100}).has_value()); // D5: the handler passes
    Grid.GetSelection().SetCurrent({4, 4});
    // With D4 current, the test expects no hint at this point on its frame, even though the
    // handler would supply one for D4.
    EXPECT_FALSE(Grid.HintAt({260, 80}).has_value()); // on the selection frame
}

} // namespace
