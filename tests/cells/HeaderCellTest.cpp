#include "cells/GdStdCells.h"
#include "platform/headless/RecordingCanvas.h"
#include "support/InputGrid.h"

#include <gtest/gtest.h>

namespace {

// A header cell that counts the calls of its decoration hook.
class TMarkedHeaderCell : public TGxProFixedCell {
public:
    static constexpr const char* ClassName = "TMarkedHeaderCell";
    using TGxProFixedCell::TGxProFixedCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TMarkedHeaderCell>(); }
    void PaintDecoration(const TGdCellPaint&) const override { ++Decorations; }
    mutable int Decorations = 0;
};

TMarkedHeaderCell& MarkedHeader(TGdCustomGrid& Grid, int Col, int Row)
{
    Grid.SetCellClass(Col, Row, &CellClassOf<TMarkedHeaderCell>());
    return dynamic_cast<TMarkedHeaderCell&>(Grid.Cells(Col, Row));
}

} // namespace

// The hook runs on column headers of the last header row: plain ones, and highlighted ones before
// their inversion; row headers never call it.
TEST(HeaderCell, DecorationHookOnColumnHeadersOfTheLastHeaderRow)
{
    TInputGrid t;
    t.Selection().SetCurrent({1, 1});
    const struct {
        int Col, Row;
        int Expected;
    } cases[] = {{3, 0, 1}, {1, 0, 1}, {0, 3, 0}, {0, 1, 0}};
    for (const auto& c : cases) {
        TMarkedHeaderCell& cell = MarkedHeader(t.Grid, c.Col, c.Row);
        t.Host.InvalidateAll();
        t.Host.Paint();
        EXPECT_EQ(cell.Decorations, c.Expected) << c.Col << "," << c.Row;
    }
}

// Printed, a header cell fills its rectangle but the first pixel row and column with the canvas
// brush and draws its caption (its own text, else the automatic label).
TEST(HeaderCell, PrintEntryFillsAndCaptions)
{
    TInputGrid t;
    TGdRecordingCanvas canvas(200, 100);
    canvas.SetBrush(TGdBrush::Solid(clYellow));
    const TRect r{10, 10, 60, 30};
    t.Grid.PaintCell(canvas, r, 2, 0, 200);
    const auto fills = canvas.CallsOf(TGdCanvasOp::coFillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->Rect, (TRect{11, 11, 60, 30}));
    EXPECT_EQ(canvas.Pixel(10, 10), clWhite);
    EXPECT_EQ(canvas.Pixel(11, 11), clYellow);
    EXPECT_NE(canvas.FindText(u"B"), nullptr);

    t.Grid.Cells(0, 3).SetText(u"行");
    canvas.ClearCalls();
    t.Grid.PaintCell(canvas, r, 0, 3, 100);
    EXPECT_NE(canvas.FindText(u"行"), nullptr);
}

// The flat header: column headers get three bottom lines, warm while hot, and a separator unless
// hot; the last column has no separator.
TEST(HeaderCell, FlatLookBottomLinesAndSeparators)
{
    TInputGrid t;
    for (int col = 0; col < t.Grid.GetColCount(); ++col) t.Grid.SetCellClass(col, 0, &CellClassOf<TGxFixedCellXP>());
    const auto linesAt = [&](int col) {
        t.Host.InvalidateAll();
        const TGdRecordingCanvas& paint = t.Host.Paint();
        const TRect r = t.Grid.CellInsideRect(col, 0);
        std::vector<TColor> colors;
        for (const TGdCanvasCall* call : paint.CallsOf(TGdCanvasOp::coPolyline)) {
            const std::vector<TPoint>& line = call->Points.front();
            if (line.front().X >= r.Left - 1 && line.back().X <= r.Right + 1 && line.front().Y >= r.Top && line.front().Y < r.Bottom)
                colors.push_back(call->Pen.Color);
        }
        return colors;
    };
    const std::vector<TColor> plain = linesAt(2);
    EXPECT_NE(std::find(plain.begin(), plain.end(), TColor{0x00B2C5C7}), plain.end()) << "separator";
    EXPECT_NE(std::find(plain.begin(), plain.end(), TColor{0x00B8C7CB}), plain.end()) << "bottom line";
    const std::vector<TColor> last = linesAt(5);
    EXPECT_EQ(std::find(last.begin(), last.end(), TColor{0x00B2C5C7}), last.end()) << "no separator in the last column";
}

// Printing scales the glyphs by the print scale, not the zoom, and leaves a combo's button out.
TEST(CellPrint, GlyphsAtThePrintScaleAndNoButtons)
{
    TInputGrid t;
    t.Grid.SetCellClass(2, 2, &CellClassOf<TGdCheckBoxCell>());
    t.Grid.SetCellClass(3, 2, &CellClassOf<TGdEllipsisBtnCell>());
    t.Grid.Cells(2, 2).SetAsBoolean(true);
    t.Selection().SetCurrent({3, 2});
    TGdRecordingCanvas canvas(300, 200);
    t.Grid.PaintCell(canvas, {0, 0, 100, 60}, 2, 2, 200);
    const auto glyphs = canvas.CallsOf(TGdCanvasOp::coDrawGlyph);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0]->Rect.Width(), 26);
    EXPECT_TRUE(glyphs[0]->GlyphState.Contains(gsChecked));
    canvas.ClearCalls();
    t.Grid.PaintCell(canvas, {0, 0, 100, 60}, 3, 2, 100);
    EXPECT_TRUE(canvas.CallsOf(TGdCanvasOp::coDrawGlyph).empty());
}
