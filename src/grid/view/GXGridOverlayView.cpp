// The state of what the grid draws over its cells, and repainting exactly its pixels when it
// changes: the marching copy and picking outlines, the outlines of a formula's references, comment boxes.
#include "grid/GXGrid.h"
#include "grid/view/GXGridViewParts.h"
#include "grid/input/GdGridInput.h"

#include <algorithm>
#include <array>

namespace {

// The pixels of a 1-pixel outline on a rectangle's grid lines with 5 x 5 squares on its corners.
TGdRegion ReferenceOutlinePixels(const TRect& Lines)
{
    // A band from 2 pixels outside to 3 pixels inside the grid-line rectangle holds the 1-pixel
    // frame and the 5 x 5 squares drawn around its corner pixels.
    return TGdRegion(Lines.Inflate(2, 2)) - TGdRegion(Lines.Inflate(-3, -3));
}

} // namespace

TColor ReferenceOutlineColor(int Index)
{
    static constexpr std::array<TColor, 7> Colors{0x00FF0000, 0x00008000, 0x00CC0099, 0x00000080,
                                                  0x0033CC00, 0x000066FF, 0x009900CC};
    const int count = static_cast<int>(Colors.size());
    // The double modulo also maps negative indexes into range: Index -1 gives ((-1 % 7) + 7) % 7 =
    // 6.
    return Colors[static_cast<std::size_t>(((Index % count) + count) % count)];
}

std::vector<TGdReferenceOutline> ReferenceOutlinesInTurn(const std::vector<TRect>& Ranges)
{
    std::vector<TGdReferenceOutline> outlines;
    outlines.reserve(Ranges.size());
    // Each colour follows the range's position, so the eighth range reuses the first colour.
    for (const TRect& cells : Ranges) outlines.push_back({cells, ReferenceOutlineColor(static_cast<int>(outlines.size()))});
    return outlines;
}

void TGdCustomGrid::ShowCopyOutline(const TRect& Cells)
{
    // The old pixels are invalidated before Cells changes and the new ones after, since
    // CopyOutlinePixels reads the current state; the phase restarts at 0.
    InvalidateOverlay(CopyOutlinePixels());
    FCopyOutline = {true, Cells, 0};
    InvalidateOverlay(CopyOutlinePixels());
    if (Host()) Host()->SetTimer(gtCopyOutline, TGdCopyOutline::Interval);
}

void TGdCustomGrid::HideCopyOutline()
{
    // The pixels are taken while Shown is still true, as CopyOutlinePixels returns nothing once it
    // is false.
    if (!FCopyOutline.Shown) return;
    InvalidateOverlay(CopyOutlinePixels());
    FCopyOutline.Shown = false;
    if (Host()) Host()->KillTimer(gtCopyOutline);
}

std::optional<TGdCopyOutline> TGdCustomGrid::GetDragOutline() const
{
    // A fill drag takes precedence over picking and keeps a still phase; only the picking outline
    // marches.
    if (const std::optional<TRect> filled = GetFillOutline()) return TGdCopyOutline{true, *filled, 0};
    if (const std::optional<TRect> picked = GetPickingRect()) return TGdCopyOutline{true, *picked, FPickingPhase};
    return std::nullopt;
}

void TGdCustomGrid::StartPickingOutline()
{
    InvalidateOverlay(DragOutlinePixels());
    if (Host()) Host()->SetTimer(gtPickingOutline, TGdCopyOutline::Interval);
}

void TGdCustomGrid::SetReferencePicking(bool On)
{
    if (On == FReferencePicking) return;
    // The frame gives way to the outline, or comes back.
    const TGdRegion before = DragOutlinePixels() | SelectionFrameRegion();
    // The region was taken before the flag changed, so both the old and the new frame or outline
    // pixels are repainted.
    FReferencePicking = On;
    InvalidateOverlay(before | DragOutlinePixels());
    if (On) StartPickingOutline();
}

void TGdCustomGrid::Timer(int Id)
{
    if (Id == gtPickingOutline) {
        // The timer stops itself once no range is being picked.
        if (!GetPickingRect()) {
            if (Host()) Host()->KillTimer(gtPickingOutline);
            return;
        }
        const TGdRegion before = DragOutlinePixels();
        // The phase cycles through 2 x Dash = 8 values, one per tick; old and new pixels are both
        // repainted.
        FPickingPhase = (FPickingPhase + 1) % (2 * TGdCopyOutline::Dash);
        InvalidateOverlay(before | DragOutlinePixels());
        return;
    }
    // After the tick, the checks below end the method, as they match only other ids.
    if (Id == gtAutoScroll) FInput->AutoScrollTick();
    if (Id == gtPostilDelay) {
        // The delay timer fires once: it is killed first, then the comment of the cell under the
        // mouse shows, if there is one.
        if (Host()) Host()->KillTimer(gtPostilDelay);
        if (FPostilUnderMouse.X >= 0) ShowPostil(FPostilUnderMouse.X, FPostilUnderMouse.Y, true);
        return;
    }
    if (Id != gtCopyOutline || !FCopyOutline.Shown) return;
    // Dark and light dashes together cover the whole band whatever the phase, so invalidating the
    // current pixels also covers the old dashes.
    FCopyOutline.Phase = (FCopyOutline.Phase + 1) % (2 * TGdCopyOutline::Dash);
    InvalidateOverlay(CopyOutlinePixels());
}

// The mouse is over Cell ((-1, -1): over none with a comment): a comment under the mouse shows
// after the delay; the one shown for the cell the mouse left goes.
void TGdCustomGrid::TrackPostil(TPoint Cell)
{
    // Moves within the same cell neither restart the delay nor touch the shown comment.
    if (Cell == FPostilUnderMouse) return;
    // Leaving a cell cancels its pending delay and hides its comment.
    if (FPostilUnderMouse.X >= 0) {
        if (Host()) Host()->KillTimer(gtPostilDelay);
        ShowPostil(FPostilUnderMouse.X, FPostilUnderMouse.Y, false);
    }
    FPostilUnderMouse = Cell;
    // The delay starts only for a real cell and with a host window.
    if (Cell.X >= 0 && Host()) Host()->SetTimer(gtPostilDelay, FPostilDelay);
}

TGdRegion TGdCustomGrid::CopyOutlinePixels() const
{
    if (!FCopyOutline.Shown) return {};
    TGdRegion dark;
    TGdRegion light;
    CopyOutlineRegions(CellRectToPixelsWithLines(FCopyOutline.Cells), FCopyOutline, dark, light);
    // Only the part within ShownAreaOf the range counts, matching what PaintDashedOutline paints.
    return (dark | light) & TGdRegion(ShownAreaOf(*this, FCopyOutline.Cells));
}

void TGdCustomGrid::SetReferenceOutlines(std::vector<TGdReferenceOutline> Outlines)
{
    // Equal lists skip repainting; otherwise the old outlines' pixels are invalidated before the
    // swap and the new ones after.
    if (Outlines == FReferenceOutlines) return;
    for (const TGdReferenceOutline& outline : FReferenceOutlines)
        InvalidateOverlay(ReferenceOutlinePixels(CellRectToPixelsWithLines(outline.Cells)));
    FReferenceOutlines = std::move(Outlines);
    for (const TGdReferenceOutline& outline : FReferenceOutlines)
        InvalidateOverlay(ReferenceOutlinePixels(CellRectToPixelsWithLines(outline.Cells)));
}

TRect TGdCustomGrid::PostilBoxRect(int Col, int Row) const
{
    using L = TGdPostilBoxLayout;
    const TRect cell = CellRectToPixels({Col, Row, Col, Row});
    // The box never rises above the first pixel below the column headers.
    const int headerBottom = RowLayout().HeaderEnd(FFixedRowCount) + 1;
    // By default the box opens 15 pixels right of the cell and 10 above it: a cell with right edge
    // 300 and top 50 gives a box from (315, 40) to (515, 140).
    TRect box = Bounds(cell.Right + L::GapRight, std::max(cell.Top - L::Rise, headerBottom), L::Width, L::Height);
    // Without a host there is no client size to keep the box within.
    if (!Host()) return box;
    const TSize client = ViewSize();
    // A box crossing the right edge flips to 5 pixels left of the cell; one crossing the bottom
    // moves up to end at it.
    if (box.Right > client.cx) box = Bounds(cell.Left - L::GapLeft - L::Width, box.Top, L::Width, L::Height);
    if (box.Bottom > client.cy) box = Bounds(box.Left, client.cy - L::Height, L::Width, L::Height);
    return box;
}

// The box with its shadow and the line to the cell's corner.
TRect TGdCustomGrid::PostilPixels(TPoint Cell) const
{
    const TRect box = PostilBoxRect(Cell.X, Cell.Y);
    const TRect shadowed{box.Left, box.Top, box.Right + TGdPostilBoxLayout::Shadow, box.Bottom + TGdPostilBoxLayout::Shadow};
    const TRect cell = CellRectToPixels({Cell.X, Cell.Y, Cell.X, Cell.Y});
    // The 1-pixel anchor at the cell's top-right corner is joined in so the repainted rectangle
    // also takes in the line from that corner to the box.
    return UnionRect(shadowed, {cell.Right, cell.Top, cell.Right + 1, cell.Top + 1});
}

void TGdCustomGrid::ShowPostil(int Col, int Row, bool Show)
{
    const TPoint cell{Col, Row};
    const auto found = std::find(FShownPostils.begin(), FShownPostils.end(), cell);
    // Showing a shown comment or hiding a hidden one does nothing, so each cell is listed at most
    // once.
    if (Show == (found != FShownPostils.end())) return;
    if (Show)
        FShownPostils.push_back(cell);
    else
        FShownPostils.erase(found);
    // The same pixels are invalidated whether the box appears or goes.
    InvalidateOverlay(TGdRegion(PostilPixels(cell)));
}

TGdRegion TGdCustomGrid::OverlayPixels() const
{
    TGdRegion pixels = CopyOutlinePixels() | DragOutlinePixels();
    // The selection frame counts only while it is shown.
    if (IsSelectionFrameShown()) pixels = pixels | SelectionFrameRegion();
    for (const TGdReferenceOutline& outline : FReferenceOutlines)
        pixels = pixels | ReferenceOutlinePixels(CellRectToPixelsWithLines(outline.Cells));
    for (const TPoint cell : FShownPostils) pixels = pixels | TGdRegion(PostilPixels(cell));
    return pixels;
}

void TGdCustomGrid::InvalidateOverlay(const TGdRegion& Pixels)
{
    // Nothing is invalidated during an update or without a host, and requests are clipped to the
    // client rectangle.
    if (IsUpdating() || !Host() || Pixels.IsEmpty()) return;
    Host()->InvalidateRegion(Pixels & TGdRegion(Host()->ClientRect()));
}
