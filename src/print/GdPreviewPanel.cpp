/*
 * Shows a report's pages in rows of equal cells, with as many cells per row as the client width
 * holds. The panel also handles scrolling, the current page and grabbing the view with the mouse.
 * Cells() works the layout out from the client size, paper size and page count on every call, and
 * PageRect, PageAt, ScrollTo and Paint all build on it, so the layout stays current after a resize
 * or rebuild. ScrollTo clamps the offset, updates the scroll bars and lets FollowScroll pick the
 * current page. A margin-mode press on a grabbable line is handed to the drag code.
 */
#include "print/GdPreviewPanel.h"

#include "print/GdGridPrinter.h"
#include "print/GdPrintReport.h"
#include "print/GdPrnPrinter.h"

#include <algorithm>

namespace {

// A4 at the screen's resolution: the paper shown before a report exists.
constexpr TSize BlankPaper{794, 1123};
// The client size assumed when there is no host, so the layout and scroll range can still be
// worked out.
constexpr TSize SizeWithoutHost{300, 200};
constexpr int ScrollLine = 5;
constexpr int WheelPixelsPerLine = 10;
// The drop shadow's offset to the right of and below each page; Paint's repaint test also allows
// for it.
constexpr int ShadowWidth = 3;

} // namespace

TGdPreviewPanel::TGdPreviewPanel() = default;

void TGdPreviewPanel::SetGridPrinter(TVelaGridPrinter* Printer)
{
    FPrinter = Printer;
    Refresh();
}

void TGdPreviewPanel::SetVertMargin(int Value)
{
    // A negative gap is clamped to 0.
    FVertMargin = std::max(0, Value);
    Refresh();
}

TGdPrintReport* TGdPreviewPanel::Report() const { return FPrinter ? FPrinter->Report() : nullptr; }

TSize TGdPreviewPanel::ClientSize() const { return Host() ? Host()->ClientSize() : SizeWithoutHost; }

TSize TGdPreviewPanel::PaperPixels() const
{
    const TGdPrintReport* report = Report();
    return report ? report->Layout.PaperPixels() : BlankPaper;
}

int TGdPreviewPanel::PageCount() const
{
    const TGdPrintReport* report = Report();
    return report ? report->PageCount() : 0;
}

TGdPreviewPanel::TCells TGdPreviewPanel::Cells() const
{
    const TSize client = ClientSize();
    const TSize paper = PaperPixels();
    TCells cells;
    // Counts how many paper-plus-gap widths fit after one leading gap. With client 1700,
    // MinHorzMargin 20 and paper 794: 1680/814 = 2 columns. Gap is then (1700-1588)/3 = 37 and the
    // cell width 831.
    const int fit = (client.cx - MinHorzMargin) / std::max(1, paper.cx + MinHorzMargin);
    cells.Columns = std::max(1, fit);
    // When not even one page fits, the layout uses one column with a MinHorzMargin gap, and the
    // content becomes wider than the client and scrolls.
    cells.Gap = fit >= 1 ? (client.cx - paper.cx * cells.Columns) / (cells.Columns + 1) : MinHorzMargin;
    cells.Width = paper.cx + cells.Gap;
    cells.Height = paper.cy + FVertMargin;
    // Rounds up: 5 pages in 2 columns need 3 rows; no pages gives 0 rows.
    cells.Rows = (PageCount() + cells.Columns - 1) / cells.Columns;
    cells.Content = {cells.Gap + cells.Columns * cells.Width, FVertMargin + cells.Rows * cells.Height};
    return cells;
}

TRect TGdPreviewPanel::PageRect(int Page) const
{
    const TCells cells = Cells();
    const TSize paper = PaperPixels();
    // Each cell holds the paper followed by one gap, with one extra gap before the first cell.
    const int left = cells.Gap + (Page % cells.Columns) * cells.Width - FScrollX;
    const int top = FVertMargin + (Page / cells.Columns) * cells.Height - FScrollY;
    return {left, top, left + paper.cx, top + paper.cy};
}

int TGdPreviewPanel::PageAt(TPoint Point) const
{
    const TCells cells = Cells();
    const int col = (Point.X + FScrollX - cells.Gap) / std::max(1, cells.Width);
    const int row = (Point.Y + FScrollY - FVertMargin) / std::max(1, cells.Height);
    // Integer division rounds toward zero, so a point just left of or above the first cell would
    // land in column or row 0; this check rejects it. The final Contains rejects the gap inside a
    // cell.
    if (Point.X + FScrollX < cells.Gap || Point.Y + FScrollY < FVertMargin || col >= cells.Columns) return -1;
    const int page = row * cells.Columns + col;
    return page < PageCount() && PageRect(page).Contains(Point) ? page : -1;
}

void TGdPreviewPanel::Refresh()
{
    if (FPrinter && FPrinter->Output()) FPrinter->Output()->PrepareFields();
    // Clamping the current offset again keeps the view inside content that a rebuild or resize may
    // have made smaller.
    ScrollTo(FScrollX, FScrollY);
    if (Host()) Host()->InvalidateAll();
}

void TGdPreviewPanel::Resize() { Refresh(); }

void TGdPreviewPanel::ScrollTo(int X, int Y)
{
    const TCells cells = Cells();
    const TSize client = ClientSize();
    // The largest offset is the content size minus the client size, never below 0.
    FScrollX = std::clamp(X, 0, std::max(0, cells.Content.cx - client.cx));
    FScrollY = std::clamp(Y, 0, std::max(0, cells.Content.cy - client.cy));
    UpdateScrollBars();
    if (Host()) Host()->InvalidateAll();
    FollowScroll();
}

void TGdPreviewPanel::UpdateScrollBars()
{
    if (!Host()) return;
    const TCells cells = Cells();
    const TSize client = ClientSize();
    Host()->SetScrollInfo(TGdScrollBarKind::sbHorizontal,
                          {0, cells.Content.cx - 1, client.cx, FScrollX, cells.Content.cx > client.cx});
    Host()->SetScrollInfo(TGdScrollBarKind::sbVertical, {0, cells.Content.cy - 1, client.cy, FScrollY, cells.Content.cy > client.cy});
}

// The page at the view's top left, or the one in the next row when less than half the client
// height of the top one shows.
void TGdPreviewPanel::FollowScroll()
{
    const int count = PageCount();
    if (count == 0) return;
    const TCells cells = Cells();
    int row = std::max(0, (FScrollY - FVertMargin) / std::max(1, cells.Height));
    const int pageBottom = FVertMargin + row * cells.Height + PaperPixels().cy;
    // With cell height 1143 (paper 1123 plus gap 20), FScrollY 1000 and client height 600, row 0's
    // page shows 143 px. That is less than 300, so row 1 becomes current.
    if (pageBottom - FScrollY < ClientSize().cy / 2 && row + 1 < cells.Rows) ++row;
    const int col = std::min(cells.Columns - 1, std::max(0, FScrollX - cells.Gap) / std::max(1, cells.Width));
    // Clamped for a last row that is only partly filled.
    const int page = std::min(count - 1, row * cells.Columns + col);
    if (page == FCurrentPage) return;
    FCurrentPage = page;
    if (OnChange) OnChange();
}

void TGdPreviewPanel::SetCurrentPage(int Page)
{
    const int count = PageCount();
    if (count == 0) return;
    Page = std::clamp(Page, 0, count - 1);
    const TCells cells = Cells();
    // ScrollTo's FollowScroll may already have set a page. The assignment below still makes the
    // requested page current when clamping left another page at the top left.
    ScrollTo((Page % cells.Columns) * cells.Width, (Page / cells.Columns) * cells.Height);
    if (Page == FCurrentPage) return;
    FCurrentPage = Page;
    if (OnChange) OnChange();
}

void TGdPreviewPanel::SetMarginMode(bool On)
{
    FMarginMode = On;
    // Switching modes drops any drag in progress.
    FDrag = {};
    if (Host()) Host()->InvalidateAll();
}

void TGdPreviewPanel::Paint(TGdCanvas& Canvas, const TRect& UpdateRect)
{
    Canvas.SetBrush(TGdBrush::Solid(Color));
    Canvas.FillRect(UpdateRect);
    const TCells cells = Cells();
    const TSize client = ClientSize();
    const int firstRow = std::max(0, (FScrollY - FVertMargin) / std::max(1, cells.Height));
    // The row range may run one row past the view; the per-page intersection test filters those
    // pages out.
    const int lastRow = std::min(cells.Rows - 1, (FScrollY + client.cy) / std::max(1, cells.Height));
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = 0; col < cells.Columns; ++col) {
            const int page = row * cells.Columns + col;
            // Stops at the end of the last, partly filled row.
            if (page >= PageCount()) break;
            const TRect rect = PageRect(page);
            // The rectangle is inflated by the frame and the shadow, so exposing only the shadow
            // still repaints the page.
            if (!IntersectRect(rect.Inflate(1 + ShadowWidth, 1 + ShadowWidth), UpdateRect).IsEmpty()) PaintPage(Canvas, page, rect);
        }
    // The drag line is drawn last, over the pages, and spans only the dragged page.
    if (Dragging()) {
        const int line = DragLine();
        Canvas.SetPen({clBlack, 1, TPenStyle::psDot});
        const TRect page = PageRect(FDrag.Page);
        if (FDrag.Hit.Vertical()) {
            Canvas.MoveTo(line, page.Top);
            Canvas.LineTo(line, page.Bottom);
        } else {
            Canvas.MoveTo(page.Left, line);
            Canvas.LineTo(page.Right, line);
        }
    }
}

void TGdPreviewPanel::PaintPage(TGdCanvas& Canvas, int Page, const TRect& Rect)
{
    Canvas.SetBrush(TGdBrush::Solid(clBlack));
    // Draws two black bars offset by ShadowWidth to the right and below, then a 1-pixel frame just
    // outside the paper, then fills the paper with the window colour.
    Canvas.FillRect({Rect.Right + 1, Rect.Top + ShadowWidth, Rect.Right + 1 + ShadowWidth, Rect.Bottom + 1 + ShadowWidth});
    Canvas.FillRect({Rect.Left + ShadowWidth, Rect.Bottom + 1, Rect.Right + 1, Rect.Bottom + 1 + ShadowWidth});
    Canvas.FrameRect(Rect.Inflate(1, 1));
    Canvas.SetBrush(TGdBrush::Solid(clWindow));
    Canvas.FillRect(Rect);
    Canvas.SaveState();
    // Clipping to the paper and moving the origin lets PrintPage draw in page pixels from 0,0, the
    // same coordinates HitTest and the guides use.
    Canvas.IntersectClipRect(Rect);
    Canvas.OffsetOrigin(Rect.Left, Rect.Top);
    FPrinter->Output()->PrintPage(Canvas, Page, FMarginMode ? pmMarginGuides | pmColumnMarks : 0U);
    Canvas.RestoreState();
}

int TGdPreviewPanel::WheelStep() const
{
    // Without a host, 3 lines are assumed, giving 3·10 = 30 pixels per step.
    const int lines = Host() ? Host()->SystemMetric(TGdSystemMetric::smWheelScrollLines) : 3;
    return std::max(1, lines) * WheelPixelsPerLine;
}

void TGdPreviewPanel::KeyDown(TVirtualKey& Key, TShiftState)
{
    switch (Key) {
    case VK_PRIOR: SetCurrentPage(FCurrentPage - 1); break;
    case VK_NEXT: SetCurrentPage(FCurrentPage + 1); break;
    case VK_HOME: SetCurrentPage(0); break;
    case VK_END: SetCurrentPage(PageCount() - 1); break;
    case VK_UP: ScrollTo(FScrollX, FScrollY - WheelStep()); break;
    case VK_DOWN: ScrollTo(FScrollX, FScrollY + WheelStep()); break;
    default: return;
    }
    // Key is zeroed only for handled keys, so other keys pass on.
    Key = 0;
}

bool TGdPreviewPanel::MouseWheel(int Delta, TShiftState, int, int)
{
    // Delta is in WheelDelta units; a positive Delta lowers FScrollY, moving the view up.
    ScrollTo(FScrollX, FScrollY - Delta * WheelStep() / WheelDelta);
    return true;
}

void TGdPreviewPanel::ScrollBar(TGdScrollBarKind Kind, TGdScrollCode Code, int Position)
{
    const bool horizontal = Kind == TGdScrollBarKind::sbHorizontal;
    const int current = horizontal ? FScrollX : FScrollY;
    const int page = horizontal ? ClientSize().cx : ClientSize().cy;
    int target = current;
    switch (Code) {
    case TGdScrollCode::scLineUp: target -= ScrollLine; break;
    case TGdScrollCode::scLineDown: target += ScrollLine; break;
    case TGdScrollCode::scPageUp: target -= page; break;
    case TGdScrollCode::scPageDown: target += page; break;
    case TGdScrollCode::scThumbPosition:
    case TGdScrollCode::scThumbTrack: target = Position; break;
    case TGdScrollCode::scTop: target = 0; break;
    // Aims past the end; ScrollTo clamps this to the last offset.
    case TGdScrollCode::scBottom: target = horizontal ? Cells().Content.cx : Cells().Content.cy; break;
    default: return;
    }
    ScrollTo(horizontal ? target : FScrollX, horizontal ? FScrollY : target);
}

void TGdPreviewPanel::MouseDown(TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button != TMouseButton::mbLeft) return;
    if (Host()) Host()->SetFocus();
    const int page = PageAt({X, Y});
    // Clicking a page makes it current without scrolling.
    if (page >= 0 && page != FCurrentPage) {
        FCurrentPage = page;
        if (OnChange) OnChange();
    }
    if (FMarginMode && page >= 0) {
        const TRect rect = PageRect(page);
        // HitTest works in page pixels, so the point is shifted by the page's corner.
        const TGdPreviewHitInfo hit = HitTest(page, {X - rect.Left, Y - rect.Top});
        if (hit.Kind != TGdPreviewHit::phNone) {
            FDrag.Hit = hit;
            FDrag.Page = page;
            FDrag.Start = DragPosition(page, {X, Y});
            FDrag.Current = FDrag.Start;
            // Capturing the mouse keeps moves and the release coming when the pointer leaves the
            // control.
            if (Host()) Host()->SetCapture();
            InvalidateDragLine();
            return;
        }
    }
    // Any other left press grabs the view, and pointer moves then scroll it.
    FGrabbing = true;
    FGrabPoint = {X, Y};
    if (Host()) {
        Host()->SetCapture();
        Host()->SetCursor(crGridHandHold);
    }
}

void TGdPreviewPanel::MouseMove(TShiftState, int X, int Y)
{
    if (Dragging()) {
        InvalidateDragLine();
        // Invalidating before and after the move repaints only the old and new strips.
        FDrag.Current = ClampDrag(DragPosition(FDrag.Page, {X, Y}));
        InvalidateDragLine();
        return;
    }
    if (FGrabbing) {
        // The offset moves against the pointer, so the content follows the hand.
        ScrollTo(FScrollX - (X - FGrabPoint.X), FScrollY - (Y - FGrabPoint.Y));
        FGrabPoint = {X, Y};
        return;
    }
    if (!Host()) return;
    // Resize cursors appear only in margin mode; otherwise the open hand shows.
    const int page = FMarginMode ? PageAt({X, Y}) : -1;
    TGdPreviewHitInfo hit;
    if (page >= 0) hit = HitTest(page, {X - PageRect(page).Left, Y - PageRect(page).Top});
    if (hit.Kind == TGdPreviewHit::phNone)
        Host()->SetCursor(crGridHandRelease);
    else
        Host()->SetCursor(hit.Vertical() ? crSizeWE : crSizeNS);
}

void TGdPreviewPanel::MouseUp(TMouseButton Button, TShiftState, int, int)
{
    if (Button != TMouseButton::mbLeft) return;
    if (Host()) Host()->ReleaseCapture();
    if (FGrabbing) {
        FGrabbing = false;
        if (Host()) Host()->SetCursor(crGridHandRelease);
        return;
    }
    // A drag is applied only on a left release; CancelMode drops it without applying.
    if (Dragging()) FinishDrag();
}

void TGdPreviewPanel::CancelMode()
{
    if (Dragging()) InvalidateDragLine();
    FDrag = {};
    FGrabbing = false;
}
