#include "cells/GdFooterGridFixedCell.h"
#include "grid/view/GdCellPaint.h"
#include "grid/view/GdFixedCellStyle.h"
#include "support/FooterSheet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const TGdRecordingCanvas& PaintAll(TGdFakeWindowHost& host)
{
    host.InvalidateAll();
    return host.Paint();
}

int CountTexts(const TGdRecordingCanvas& screen, WideStringView text)
{
    const std::vector<TGdTextRun> runs = screen.TextRuns();
    return static_cast<int>(std::count_if(runs.begin(), runs.end(), [text](const TGdTextRun& run) { return run.Text == text; }));
}

// Column widths that make the footer's column edges easy to read: the header 40, the others 50.
void SetEvenWidths(TFooterSheet& s)
{
    s.Grid.SetColWidth(0, 40);
    s.Grid.SetColWidths(1, 5, 50);
}

} // namespace

// The footer's rows read 合计 unless their header has a text, and a grid line runs along the
// footer's top edge, drawn last.
TEST(FooterGridPaint, CaptionsAndTopLine)
{
    TFooterSheet s;
    const TGdRecordingCanvas& screen = PaintAll(s.FooterHost());
    EXPECT_EQ(CountTexts(screen, u"合计"), 2);
    ASSERT_FALSE(screen.Calls().empty());
    const TGdCanvasCall& last = screen.Calls().back();
    EXPECT_EQ(last.Op, TGdCanvasOp::coPolyline);
    EXPECT_EQ(last.Pen.Color, s.Grid.GetGridLineColor());
    EXPECT_EQ(last.Points, (std::vector<std::vector<TPoint>>{{{0, 0}, {400, 0}}}));
    EXPECT_EQ(screen.Pixel(200, 0), s.Grid.GetGridLineColor());

    s.Footer().Cells(0, 2).SetEditText(u"平均");
    const TGdRecordingCanvas& again = PaintAll(s.FooterHost());
    EXPECT_EQ(CountTexts(again, u"合计"), 1);
    EXPECT_EQ(CountTexts(again, u"平均"), 1);
}

// Header fills: a gradient of the header background lightened, or flat lightened by 55 percent.
TEST(FooterGridPaint, HeaderFill)
{
    TFooterSheet s;
    const TRect header = s.Footer().CellInsideRect(0, 1);
    const TGdRecordingCanvas& gradient = PaintAll(s.FooterHost());
    const auto bitmaps = gradient.CallsOf(TGdCanvasOp::coDrawBitmap);
    EXPECT_TRUE(std::any_of(bitmaps.begin(), bitmaps.end(), [&header](const TGdCanvasCall* call) { return call->Rect == header; }));
    const TGdFixedCellStyle& style = s.Footer().GetFixedCellStyle();
    const TColor top = LightenColor(style.GetBgColor(fcsNormal), style.GetGradientStart());
    EXPECT_EQ(gradient.Pixel(header.Left + 1, header.Top), gradient.NearestColor(top));

    s.Grid.SetVisualStyle(TGdGridVisualStyle::vsClassic);
    s.Data().Loaded();
    const TGdRecordingCanvas& flat = PaintAll(s.FooterHost());
    const TColor fill = LightenColor(s.Footer().GetFixedCellStyle().GetBgColor(fcsNormal), 55);
    const auto fills = flat.CallsOf(TGdCanvasOp::coFillRect);
    EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const TGdCanvasCall* call) {
        return call->Rect == header && call->Brush.Color == fill;
    }));
}

// A header cell of the first row gets a silver line along its top and right edges; others not.
TEST(FooterGridPaint, FirstRowHeaderEdges)
{
    TFooterSheet s;
    for (const int row : {0, 1}) {
        TGdRecordingCanvas canvas;
        const TRect rect{10, 20, 50, 39};
        TFooterGridFixedCell::PaintPosition({s.Footer(), canvas, rect, 0, row, nullptr});
        std::vector<std::vector<TPoint>> silver;
        for (const TGdCanvasCall* call : canvas.CallsOf(TGdCanvasOp::coPolyline))
            if (call->Pen.Color == clSilver) silver.push_back(call->Points.front());
        if (row == 0)
            EXPECT_EQ(silver, (std::vector<std::vector<TPoint>>{{{10, 20}, {49, 20}, {49, 39}}}));
        else
            EXPECT_TRUE(silver.empty());
        EXPECT_NE(canvas.FindText(u"合计"), nullptr) << row;
    }
}

// The grid paints its data area only; the footer's pixels are the footer's.
TEST(FooterGridPaint, GridPaintsAboveTheFooter)
{
    TFooterSheet s;
    const int dataBottom = 300 - s.Footer().RowsHeight();
    const TGdRecordingCanvas& screen = PaintAll(s.Host);
    ASSERT_FALSE(screen.Calls().empty());
    for (const TGdCanvasCall& call : screen.Calls()) EXPECT_LE(call.ClipBox.Bottom, dataBottom);
}

// An update rectangle grows by 5 pixels across and 3 up and down, then takes in the whole
// columns it touches (their right grid line included); beyond the columns it stays as grown.
TEST(FooterGridPaint, PaintAreaWidensToColumns)
{
    TFooterSheet s;
    SetEvenWidths(s);
    struct TCase {
        TRect Update;
        TRect Area;
    };
    const TCase cases[] = {
        {{100, 5, 110, 10}, {90, 2, 141, 13}},  // inside column 2 (90 .. 140)
        {{88, 0, 92, 4}, {40, -3, 141, 7}},     // across the edge of columns 1 and 2
        {{0, 0, 400, 38}, {-5, -3, 405, 41}},   // everything: nothing to widen to
        {{286, 0, 288, 5}, {240, -3, 293, 8}},  // the last column, growing past it
        {{40, 10, 40, 10}, {0, 7, 91, 13}},     // an empty rectangle on an edge
    };
    for (const TCase& c : cases) {
        const TRect area = s.Footer().PaintArea(c.Update);
        EXPECT_EQ(area, c.Area) << c.Update.Left << "," << c.Update.Top << "," << c.Update.Right << "," << c.Update.Bottom;
    }
}

// A press in the footer shows its selection instead of the grid's; when the footer loses the
// focus the grid's selection shows as it did before, and the footer's hides.
TEST(FooterGridFocus, SelectionHandOver)
{
    struct TCase {
        bool GridShowed;
        bool FocusFirst; // the footer gets the focus before the press
        int Presses;
    };
    const TCase cases[] = {{true, false, 1}, {true, true, 1}, {false, false, 1}, {false, true, 1}, {true, false, 2}, {true, true, 3}};
    for (const TCase& c : cases) {
        TFooterSheet s;
        s.Grid.GetSelection().SetShowSelection(c.GridShowed);
        const TPoint inCell = CentreOf(s.Footer().CellInsideRect(2, 1));
        if (c.FocusFirst) s.FooterHost().SetFocus();
        for (int i = 0; i < c.Presses; ++i) {
            s.Footer().MouseDown(TMouseButton::mbLeft, {}, inCell.X, inCell.Y);
            s.Footer().MouseUp(TMouseButton::mbLeft, {}, inCell.X, inCell.Y);
        }
        EXPECT_TRUE(s.FooterHost().Focused());
        EXPECT_FALSE(s.Grid.GetSelection().GetShowSelection());
        EXPECT_TRUE(s.Footer().GetSelection().GetShowSelection());
        EXPECT_EQ(s.Footer().GetSelection().GetCurrent(), (TPoint{2, 1}));

        s.FooterHost().LoseFocus();
        EXPECT_EQ(s.Grid.GetSelection().GetShowSelection(), c.GridShowed) << c.GridShowed << c.FocusFirst << c.Presses;
        EXPECT_FALSE(s.Footer().GetSelection().GetShowSelection());
    }
}

// Focus that comes and goes without a press leaves both selections as they were.
TEST(FooterGridFocus, FocusWithoutPress)
{
    TFooterSheet s;
    s.FooterHost().SetFocus();
    EXPECT_TRUE(s.Grid.GetSelection().GetShowSelection());
    s.FooterHost().LoseFocus();
    EXPECT_TRUE(s.Grid.GetSelection().GetShowSelection());
    EXPECT_FALSE(s.Footer().GetSelection().GetShowSelection());
}
