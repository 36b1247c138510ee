#include "grid/GXGrid.h"
#include "support/TestGrid.h"
#include "platform/headless/FakeWindowHost.h"

#include <gtest/gtest.h>

namespace {

// Columns are 73 pixels from x = 40, rows 19 from y = 19; the selection sits out of the way.
class GridOverlayTest : public ::testing::Test {
protected:
    GridOverlayTest()
    {
        Grid.SetColCount(30);
        Grid.SetRowCount(100);
        Host.Resize({800, 300});
        Grid.GetSelection().SetCurrent({8, 12});
        Host.Paint();
    }
    TColor Pixel(int X, int Y) const { return Host.Screen().Pixel(X, Y); }

    TTestGrid Grid;
    TGdFakeWindowHost Host{Grid, {800, 300}};
};

TEST_F(GridOverlayTest, TheCopyOutlineMarchesOnItsTimerRepaintingOnlyItsOwnPixels)
{
    Grid.ShowCopyOutline({2, 2, 3, 3}); // B2:C3, its band from (112, 37) to (261, 78)
    EXPECT_EQ(Host.TimerInterval(gtCopyOutline), 200);
    Host.Paint();
    // Dashes of four pixels along the top band, from the outline's corner.
    EXPECT_EQ(Pixel(112, 37), clBlack);
    EXPECT_EQ(Pixel(115, 38), clBlack);
    EXPECT_EQ(Pixel(116, 37), clWhite);
    EXPECT_EQ(Pixel(120, 37), clBlack);
    EXPECT_EQ(Pixel(112, 39), clBlack); // the left band is dashed from its own start
    EXPECT_EQ(Pixel(112, 43), clWhite);

    Host.AdvanceTime(200);
    const TGdRegion& dirty = Host.InvalidRegion();
    EXPECT_TRUE(dirty.Contains({112, 37}));
    EXPECT_TRUE(dirty.Contains({260, 77}));
    EXPECT_FALSE(dirty.Contains({150, 50})); // inside the range
    EXPECT_FALSE(dirty.Contains({111, 37})); // just outside the band
    Host.Paint();
    EXPECT_EQ(Pixel(112, 37), clWhite); // one pixel further along
    EXPECT_EQ(Pixel(113, 37), clBlack);
    EXPECT_EQ(Pixel(116, 37), clBlack);
    EXPECT_EQ(Pixel(117, 37), clWhite);

    Grid.HideCopyOutline();
    EXPECT_FALSE(Host.TimerRunning(gtCopyOutline));
    Host.Paint();
    EXPECT_EQ(Pixel(116, 37), clWhite);
    EXPECT_EQ(Pixel(113, 37), ColorToRGB(Grid.GetGridLineColor())); // the grid line again
}

TEST_F(GridOverlayTest, ReferenceOutlinesFrameTheirRangesInTurnColoursWithCornerSquares)
{
    EXPECT_EQ(ReferenceOutlineColor(0), 0x00FF0000);
    EXPECT_EQ(ReferenceOutlineColor(8), ReferenceOutlineColor(1));
    Grid.SetReferenceOutlines(ReferenceOutlinesInTurn({{2, 2, 2, 2}, {4, 4, 5, 5}}));
    ASSERT_EQ(Grid.GetReferenceOutlines().size(), 2u);
    EXPECT_EQ(Grid.GetReferenceOutlines()[1].Color, 0x00008000);
    const TGdRecordingCanvas& screen = Host.Paint();
    std::vector<TRect> frames;
    for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coFrameRect)) frames.push_back(call->Rect);
    EXPECT_EQ(frames, (std::vector<TRect>{{113, 38, 187, 58}, {259, 76, 406, 115}}));
    EXPECT_EQ(Pixel(150, 38), ReferenceOutlineColor(0)); // on B2's top grid line
    EXPECT_EQ(Pixel(111, 36), ReferenceOutlineColor(0)); // the corner square
    EXPECT_EQ(Pixel(150, 45), clWhite);
    EXPECT_EQ(Pixel(300, 114), ReferenceOutlineColor(1));

    Grid.SetReferenceOutlines({});
    EXPECT_TRUE(Host.InvalidRegion().Contains({150, 38}));
    Host.Paint();
    EXPECT_EQ(Pixel(150, 38), ColorToRGB(Grid.GetGridLineColor()));
}

TEST_F(GridOverlayTest, CommentBoxesOpenBesideTheirCellsInsideTheWindow)
{
    struct TCase {
        TPoint Cell;
        TRect Box;
    };
    for (const TCase& c : {
             TCase{{2, 2}, {201, 28, 401, 128}},  // right of B2, 10 pixels above it
             TCase{{2, 1}, {201, 20, 401, 120}},  // never above the column headers
             TCase{{10, 2}, {492, 28, 692, 128}}, // near the right edge: left of the cell
             TCase{{2, 15}, {201, 200, 401, 300}}, // near the bottom: moved up
         })
        EXPECT_EQ(Grid.PostilBoxRect(c.Cell.X, c.Cell.Y), c.Box) << c.Cell.X << "," << c.Cell.Y;
}

TEST_F(GridOverlayTest, ACommentBoxShowsTheTextWithShadowFrameAndConnector)
{
    Grid.Cells(2, 2).SetPostil(u"hello");
    Grid.ShowPostil(2, 2, true);
    EXPECT_TRUE(Host.InvalidRegion().Contains({300, 80}));
    const TGdRecordingCanvas& screen = Host.Paint();
    const TGdCanvasCall* text = screen.FindText(u"hello");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Runs[0].Position.X, 203);
    EXPECT_EQ(text->Runs[0].Position.Y, 30);
    const auto boxes = screen.CallsOf(TGdCanvasOp::coRectangle);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->Rect, (TRect{201, 28, 401, 128}));
    EXPECT_EQ(boxes[0]->Brush.Color, clInfoBk);
    EXPECT_EQ(Pixel(402, 129), clBlack); // the shadow
    EXPECT_EQ(Pixel(201, 28), clBlack);  // the frame
    EXPECT_EQ(Pixel(300, 80), ColorToRGB(clInfoBk));
    EXPECT_EQ(Pixel(193, 33), clBlack); // on the line from B2's top-right corner (186, 38)

    Grid.ShowPostil(2, 2, false);
    EXPECT_TRUE(Grid.GetShownPostils().empty());
    EXPECT_EQ(Host.Paint().FindText(u"hello"), nullptr);
    EXPECT_EQ(Pixel(300, 80), clWhite);
}

TEST_F(GridOverlayTest, ACommentShowsWhenTheMouseRestsOnItsCellAndGoesWhenItLeaves)
{
    Grid.Cells(3, 3).SetPostil(u"note");
    Grid.MouseMove({}, 220, 66); // C3
    Host.AdvanceTime(299);
    EXPECT_TRUE(Grid.GetShownPostils().empty());
    Host.AdvanceTime(1);
    EXPECT_EQ(Grid.GetShownPostils(), (std::vector<TPoint>{{3, 3}}));
    EXPECT_FALSE(Host.TimerRunning(gtPostilDelay));
    Grid.MouseMove({}, 230, 70); // still C3
    EXPECT_EQ(Grid.GetShownPostils().size(), 1u);
    Grid.MouseMove({}, 300, 66); // D3 has no comment
    EXPECT_TRUE(Grid.GetShownPostils().empty());

    Grid.MouseMove({}, 220, 66);
    Grid.MouseLeave(); // before the delay is over
    Host.AdvanceTime(1000);
    EXPECT_TRUE(Grid.GetShownPostils().empty());
}

} // namespace
