// The preview's margin mode: what a point of a page hits, the dotted line of a drag held within
// the paper and the printable area, and the change written back on release.
#include "print/GdPreviewPanel.h"

#include "grid/GXGrid.h"
#include "print/GdGridPrinter.h"
#include "print/GdPrintReport.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool Near(int Value, int Line, int Tolerance) { return std::abs(Value - Line) <= Tolerance; }

} // namespace

// Left and right margins and column edges are vertical lines that move along x; all other hits
// move along y. This choice decides which coordinate DragPosition, DragLine and the cursor use.
bool TGdPreviewHitInfo::Vertical() const
{
    return Kind == TGdPreviewHit::phLeftMargin || Kind == TGdPreviewHit::phRightMargin || Kind == TGdPreviewHit::phColumnEdge;
}

TGdPreviewHitInfo TGdPreviewPanel::HitTest(int Page, TPoint Point) const
{
    const TGdPrintReport* report = Report();
    // Returns phNone outside margin mode, without a report, or for a page out of range, so no drag
    // can start.
    if (!FMarginMode || !report || Page < 0 || Page >= report->PageCount()) return {};
    const TGdPageLayout& layout = report->Layout;
    const TSize paper = layout.PaperPixels();
    const int top = layout.MarginPixels(TGdPageLayout::mTop);
    const int bottom = paper.cy - layout.MarginPixels(TGdPageLayout::mBottom);
    // The test order sets priority: margins first, then band edges with the tighter tolerance,
    // then column and row edges. A point near several lines takes the first match, and the x tests
    // ignore y.
    if (Near(Point.X, layout.MarginPixels(TGdPageLayout::mLeft), HitTolerance)) return {TGdPreviewHit::phLeftMargin};
    if (Near(Point.X, paper.cx - layout.MarginPixels(TGdPageLayout::mRight), HitTolerance)) return {TGdPreviewHit::phRightMargin};
    if (Near(Point.Y, top, HitTolerance)) return {TGdPreviewHit::phTopMargin};
    if (Near(Point.Y, bottom, HitTolerance)) return {TGdPreviewHit::phBottomMargin};
    // The header edge lies one header-band height below the top margin; the footer edge lies one
    // footer-band height above the bottom margin.
    if (Near(Point.Y, top + layout.MarginPixels(TGdPageLayout::mHeader), BandHitTolerance)) return {TGdPreviewHit::phHeaderEdge};
    if (Near(Point.Y, bottom - layout.MarginPixels(TGdPageLayout::mFooter), BandHitTolerance))
        return {TGdPreviewHit::phFooterEdge};
    const TGdPagePositions positions = report->PositionsOf(report->Pages[static_cast<std::size_t>(Page)]);
    const TRect printable = layout.PrintableRect();
    // Index k is the far edge of slot k-1. With X = {left, 150, 300}, a point at x 151 gives slot
    // 0. The loop stops at the first edge past the printable area's right side.
    for (std::size_t k = 1; k < positions.X.size() && positions.X[k] <= printable.Right; ++k)
        if (Near(Point.X, positions.X[k], HitTolerance)) return {TGdPreviewHit::phColumnEdge, static_cast<int>(k) - 1};
    for (std::size_t k = 1; k < positions.Y.size(); ++k)
        if (Near(Point.Y, positions.Y[k], HitTolerance)) return {TGdPreviewHit::phRowEdge, static_cast<int>(k) - 1};
    return {};
}

int TGdPreviewPanel::DragPosition(int Page, TPoint Client) const
{
    // Start and Current are kept in page pixels, relative to the page's corner, so scrolling
    // during a drag does not change them.
    const TRect rect = PageRect(Page);
    return FDrag.Hit.Vertical() ? Client.X - rect.Left : Client.Y - rect.Top;
}

int TGdPreviewPanel::DragLine() const
{
    // Converts back to client pixels with the page's current rectangle, so the dotted line follows
    // the page when the view scrolls.
    const TRect rect = PageRect(FDrag.Page);
    return FDrag.Current + (FDrag.Hit.Vertical() ? rect.Left : rect.Top);
}

int TGdPreviewPanel::ClampDrag(int Position) const
{
    const TGdPageLayout& layout = Report()->Layout;
    const TSize paper = layout.PaperPixels();
    const int top = layout.MarginPixels(TGdPageLayout::mTop);
    const int bottom = paper.cy - layout.MarginPixels(TGdPageLayout::mBottom);
    const TRect printable = layout.PrintableRect();
    // Left and top margins keep at least 1 pixel, and right and bottom margins stay on the paper.
    // The header edge cannot rise above the top margin and the footer edge cannot sink below the
    // bottom margin. Column and row edges cannot pass the printable area's left or top.
    switch (FDrag.Hit.Kind) {
    case TGdPreviewHit::phLeftMargin:
    case TGdPreviewHit::phTopMargin: return std::max(1, Position);
    case TGdPreviewHit::phRightMargin: return std::min(paper.cx, Position);
    case TGdPreviewHit::phBottomMargin: return std::min(paper.cy, Position);
    case TGdPreviewHit::phHeaderEdge: return std::max(top, Position);
    case TGdPreviewHit::phFooterEdge: return std::min(bottom, Position);
    case TGdPreviewHit::phColumnEdge: return std::max(printable.Left, Position);
    case TGdPreviewHit::phRowEdge: return std::max(printable.Top, Position);
    default: return Position;
    }
}

void TGdPreviewPanel::InvalidateDragLine()
{
    if (!Host() || !Dragging()) return;
    const int line = DragLine();
    const TSize client = ClientSize();
    // Invalidates a 3-pixel strip from line-1 to line+2 across the whole client, which covers the
    // 1-pixel dotted line.
    Host()->Invalidate(FDrag.Hit.Vertical() ? TRect{line - 1, 0, line + 2, client.cy} : TRect{0, line - 1, client.cx, line + 2});
}

void TGdPreviewPanel::FinishDrag()
{
    // The old line must be erased before FDrag is cleared, because InvalidateDragLine does nothing
    // when no drag is active.
    InvalidateDragLine();
    const TDrag drag = FDrag;
    FDrag = {};
    const int delta = drag.Current - drag.Start;
    // Releasing where the press happened changes nothing and skips the rebuild.
    if (delta == 0) return;
    const TPoint scroll = GetScroll();
    // FDrag is cleared on both paths, so an applier that throws does not leave the panel in a
    // drag.
    FDrag = drag; // the appliers read the hit
    const bool size = drag.Hit.Kind == TGdPreviewHit::phColumnEdge || drag.Hit.Kind == TGdPreviewHit::phRowEdge;
    try {
        if (size)
            ApplySizeDrag(delta);
        else
            ApplyMarginDrag(delta);
    } catch (...) {
        FDrag = {};
        throw;
    }
    FDrag = {};
    // Rebuilding paginates again. ScrollTo then restores the old offset, clamped to the new
    // layout, and Refresh repaints.
    FPrinter->Rebuild();
    ScrollTo(scroll.X, scroll.Y);
    Refresh();
}

void TGdPreviewPanel::ApplyMarginDrag(int Delta)
{
    TGdPageLayout& layout = Report()->Layout;
    // Adds the change to the margin's pixels, floors the result at Minimum and stores it in inches
    // at that axis's resolution. For example, a 96 px left margin at 96 ppi with Delta 24 becomes
    // 120 px, stored as 1.25 in.
    const auto move = [&](TGdPageLayout::TMargin Margin, int Change, int Minimum, bool X) {
        const int pixels = std::max(Minimum, layout.MarginPixels(Margin) + Change);
        const int ppi = X ? layout.GetPixelsPerInchX() : layout.GetPixelsPerInchY();
        layout.SetMarginInch(Margin, static_cast<double>(pixels) / ppi);
    };
    switch (FDrag.Hit.Kind) {
    case TGdPreviewHit::phLeftMargin: move(TGdPageLayout::mLeft, Delta, 1, true); break;
    // The right, bottom and footer sizes are measured from the far edge, so the delta is negated:
    // dragging toward the page centre makes them larger.
    case TGdPreviewHit::phRightMargin: move(TGdPageLayout::mRight, -Delta, 1, true); break;
    case TGdPreviewHit::phTopMargin: move(TGdPageLayout::mTop, Delta, 1, false); break;
    case TGdPreviewHit::phBottomMargin: move(TGdPageLayout::mBottom, -Delta, 1, false); break;
    // Header and footer bands may shrink to 0; margins keep at least 1 pixel.
    case TGdPreviewHit::phHeaderEdge: move(TGdPageLayout::mHeader, Delta, 0, false); break;
    case TGdPreviewHit::phFooterEdge: move(TGdPageLayout::mFooter, -Delta, 0, false); break;
    default: break;
    }
}

// A column's or row's new size: the drag in page pixels turned into screen pixels at 100 %.
void TGdPreviewPanel::ApplySizeDrag(int Delta)
{
    const TGdPrintReport& report = *Report();
    const TGdPrintPage& page = report.Pages[static_cast<std::size_t>(FDrag.Page)];
    const bool columns = FDrag.Hit.Kind == TGdPreviewHit::phColumnEdge;
    const std::vector<int>& slots = columns ? page.Cols : page.Rows;
    // A slot outside this page's list is ignored.
    if (FDrag.Hit.Slot < 0 || FDrag.Hit.Slot >= static_cast<int>(slots.size())) return;
    const int line = slots[static_cast<std::size_t>(FDrag.Hit.Slot)];
    const int ppi = columns ? report.Layout.GetPixelsPerInchX() : report.Layout.GetPixelsPerInchY();
    // Divides by the printer resolution and the zoom. For example, Delta 60 at 600 ppi,
    // ScreenResolution 96 and zoom 100 gives 60·9600/60000 = 9.6, so about 10 screen pixels.
    const int change = MulDiv(Delta, TVelaGridPrinter::ScreenResolution * 100, ppi * report.GetZoom());
    const TGdCustomGrid& grid = report.GetGrid();
    // The new size is the grid's current size plus the change, and the printer writes it back.
    if (columns)
        FPrinter->WriteColumnWidth(line, grid.GetColWidths(line) + change);
    else
        FPrinter->WriteRowHeight(line, grid.GetRowHeights(line) + change);
}
