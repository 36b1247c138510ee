/*
 * Draws margin-mode marks on a canvas whose origin is the paper's top left corner. Dotted guides
 * cross the paper at each margin and band edge, each with a short solid tick at the paper's edge.
 * Further ticks sit just outside the printable area at column and row edges. Each function saves
 * and restores the canvas state around its pen changes.
 */
#include "print/GdPreviewMarks.h"

#include "platform/GdCanvas.h"
#include "print/GdPageLayout.h"
#include "print/GdPrintReport.h"
#include "print/GdPrnPrinter.h"

namespace {

constexpr int TickLength = 6;

void DottedLine(TGdCanvas& Canvas, TPoint From, TPoint To)
{
    Canvas.SetPen({clBtnShadow, 1, TPenStyle::psDot});
    Canvas.MoveTo(From.X, From.Y);
    Canvas.LineTo(To.X, To.Y);
}

void Tick(TGdCanvas& Canvas, TPoint From, TPoint To)
{
    Canvas.SetPen({clBlack, 1, TPenStyle::psSolid});
    Canvas.MoveTo(From.X, From.Y);
    Canvas.LineTo(To.X, To.Y);
}

} // namespace

void DrawMarginGuides(TGdCanvas& Canvas, const TGdPageLayout& Layout)
{
    const TSize paper = Layout.PaperPixels();
    const int top = Layout.MarginPixels(TGdPageLayout::mTop);
    const int bottom = paper.cy - Layout.MarginPixels(TGdPageLayout::mBottom);
    const int left = Layout.MarginPixels(TGdPageLayout::mLeft);
    const int right = paper.cx - Layout.MarginPixels(TGdPageLayout::mRight);
    Canvas.SaveState();
    // The four horizontal lines are the top margin, the header band edge, the footer band edge and
    // the bottom margin, the same lines HitTest lets the pointer grab.
    for (const int y : {top, top + Layout.MarginPixels(TGdPageLayout::mHeader), bottom - Layout.MarginPixels(TGdPageLayout::mFooter),
                        bottom}) {
        DottedLine(Canvas, {0, y}, {paper.cx, y});
        Tick(Canvas, {0, y}, {TickLength, y});
    }
    for (const int x : {left, right}) {
        DottedLine(Canvas, {x, 0}, {x, paper.cy});
        Tick(Canvas, {x, 0}, {x, TickLength});
    }
    Canvas.RestoreState();
}

void DrawLineMarks(TGdCanvas& Canvas, const TGdPageLayout& Layout, const TGdPagePositions& Positions, unsigned Flags)
{
    const TRect printable = Layout.PrintableRect();
    Canvas.SaveState();
    // Each flag works on its own. Column ticks end at the printable area's top, and row ticks end
    // at its left edge.
    if ((Flags & pmColumnMarks) != 0)
        for (const int x : Positions.X) Tick(Canvas, {x, printable.Top - TickLength}, {x, printable.Top});
    if ((Flags & pmRowMarks) != 0)
        for (const int y : Positions.Y) Tick(Canvas, {printable.Left - TickLength, y}, {printable.Left, y});
    Canvas.RestoreState();
}
