// Scrolling the grid's view: the first scrolled column and row, frozen panes, scroll bars, the
// wheel. The host's scroll bars carry 32-bit positions, so row positions are exact for any row
// count and need no conversion through the mouse position.
#include "grid/GXGrid.h"

#include "grid/input/GdGridInput.h"

#include <algorithm>
#include <cstdlib>

TSize TGdCustomGrid::ViewSize() const
{
    if (!Host()) return {};
    const TSize client = Host()->ClientSize();
    return {client.cx, std::max(0, client.cy - DockedBottomHeight())};
}

void TGdCustomGrid::ClampView()
{
    FViewLockCol = std::clamp(FViewLockCol, FFixedColCount, std::max(FFixedColCount, FColCount - 1));
    FViewLockRow = std::clamp(FViewLockRow, FFixedRowCount, std::max(FFixedRowCount, FRowCount - 1));
    FLeftCol = std::clamp(FLeftCol, FViewLockCol, std::max(FViewLockCol, FColCount - 1));
    FTopRow = std::clamp(FTopRow, FViewLockRow, std::max(FViewLockRow, FRowCount - 1));
}

// The frozen panes and the scrolled part stay inside the new counts.
void TGdCustomGrid::LineCountChanged(TGdGridAxis Axis, int, int NewCount)
{
    ClampView();
    UpdateScrollBars();
    if (Axis == TGdGridAxis::gaColumns)
        InvalidateColumns(NewCount);
    else
        InvalidateRows(NewCount);
}

void TGdCustomGrid::SizeChanged(TGdGridAxis, int)
{
    UpdateScrollBars();
    if (FInput) FInput->ViewChanged();
}

void TGdCustomGrid::SetTopLeft(int Col, int Row)
{
    if (IsDestroying()) return;
    const int oldLeft = FLeftCol;
    const int oldTop = FTopRow;
    const TGdRegion overlayBefore = Host() ? OverlayPixels() : TGdRegion();
    FLeftCol = std::clamp(Col, FViewLockCol, std::max(FViewLockCol, FColCount - 1));
    int top = std::clamp(Row, FViewLockRow, std::max(FViewLockRow, FRowCount - 1));
    if (top != oldTop) {
        // A hidden row is passed over in the direction of the change.
        const int step = top > oldTop ? 1 : -1;
        while (FRowSizes.Size(top) == 0 && top + step >= FViewLockRow && top + step < FRowCount) top += step;
    }
    FTopRow = top;
    if (FLeftCol == oldLeft && FTopRow == oldTop) return;
    ScrollView(oldLeft, oldTop, overlayBefore);
    ViewScrolled();
}

void TGdCustomGrid::ScrollView(int OldLeftCol, int OldTopRow, const TGdRegion& OverlayBefore)
{
    if (!Host()) return;
    const TSize size = ViewSize();
    // The background picture moves under the frozen panes too, so its pixels cannot be moved.
    const bool repaint = FOptionsEx.Contains(goTransparent) || FBackgroundImage.IsDecoded();
    TRect movedArea;
    int movedX = 0;
    int movedY = 0;
    if (FLeftCol != OldLeftCol) {
        // The frozen part keeps the grid line at its end; the scrolled pixels start after it.
        const int start = ColumnLayout().ScrollStart() + 1;
        const TRect area{start, 0, size.cx, size.cy};
        const int dx = FColumnSizes.SumSizes(FLeftCol, OldLeftCol);
        if (repaint || std::abs(dx) >= area.Width())
            Host()->Invalidate(area);
        else {
            Host()->ScrollWindow(dx, 0, area);
            movedArea = area;
            movedX = dx;
        }
    }
    if (FTopRow != OldTopRow) {
        const int start = RowLayout().ScrollStart() + 1;
        const TRect area{0, start, size.cx, size.cy};
        const int dy = FRowSizes.SumSizes(FTopRow, OldTopRow);
        if (repaint || std::abs(dy) >= area.Height())
            Host()->Invalidate(area);
        else {
            Host()->ScrollWindow(0, dy, area);
            movedArea = movedX == 0 ? area : TRect{};
            movedY = dy;
        }
    }
    InvalidateOverlay(OverlayChange(OverlayBefore, movedArea, movedX, movedY));
    UpdateScrollBars();
    if (FInput) FInput->ViewChanged();
    if (OnScroll) OnScroll(*this);
}

// Overlays are kept off the headers and frozen panes, and comment boxes inside the window, so
// pixels moved by a scroll may not match them. Where the pixels of one area moved, only the
// overlay pixels that differ from the moved ones repaint; otherwise the old, moved and new ones.
TGdRegion TGdCustomGrid::OverlayChange(const TGdRegion& Before, const TRect& MovedArea, int Dx, int Dy) const
{
    const TGdRegion after = OverlayPixels();
    if (MovedArea.IsEmpty()) return Before | Before.Offset(Dx, Dy) | after;
    const TGdRegion area(MovedArea);
    const TGdRegion moved = (Before & area).Offset(Dx, Dy) & area;
    return ((Before | after) - area) | (moved ^ (after & area));
}

void TGdCustomGrid::SetViewLockCol(int Col)
{
    FViewLockCol = std::clamp(Col, FFixedColCount, std::max(FFixedColCount, FColCount - 1));
    FLeftCol = FViewLockCol;
    UpdateScrollBars();
    InvalidateGrid();
    ViewScrolled();
    if (OnViewLockChange) OnViewLockChange(*this);
}

void TGdCustomGrid::SetViewLockRow(int Row)
{
    FViewLockRow = std::clamp(Row, FFixedRowCount, std::max(FFixedRowCount, FRowCount - 1));
    FTopRow = FViewLockRow;
    UpdateScrollBars();
    InvalidateGrid();
    ViewScrolled();
    if (OnViewLockChange) OnViewLockChange(*this);
}

void TGdCustomGrid::ScrollInView(int Col, int Row)
{
    const TPoint last = LastVisibleCell(true);
    int left = FLeftCol;
    int top = FTopRow;
    if (Col >= FViewLockCol && Col < FLeftCol)
        left = Col;
    else if (Col > last.X)
        left = FLeftCol + (Col - last.X);
    if (Row >= FViewLockRow && Row < FTopRow)
        top = Row;
    else if (Row > last.Y)
        top = FTopRow + (Row - last.Y);
    SetTopLeft(left, top);
}

int TGdCustomGrid::MaxLeftCol() const { return ColumnLayout().MaxFirst(ViewSize().cx); }

int TGdCustomGrid::MaxTopRow() const { return RowLayout().MaxFirst(ViewSize().cy); }

void TGdCustomGrid::UpdateScrollBars()
{
    if (IsUpdating() || !Host()) return;
    const TPoint last = LastVisibleCell(true);

    TGdScrollInfo vertical;
    const int maxTop = MaxTopRow();
    if (!FOptionsEx.Contains(goxHideVertScrollBar) && maxTop > FViewLockRow) {
        // Positions count the shown rows below the frozen ones. (The host's bars take 32-bit
        // positions, so even the largest sheet needs no scaling of the thumb.)
        const int shownRows = FRowCount - FViewLockRow - FRowHeights.HiddenCount(FViewLockRow, FRowCount);
        const int rowsInView = last.Y - FTopRow + 1 - FRowHeights.HiddenCount(FTopRow, last.Y + 1);
        vertical = {0, shownRows - 1, rowsInView, ShownRowsBefore(FTopRow), true};
    }
    const TGdScrollInfo horizontal = FOptionsEx.Contains(goxHideHorzScrollBar) ? TGdScrollInfo{} : HorzScrollInfo();
    if (Host()->GetScrollInfo(TGdScrollBarKind::sbVertical) != vertical)
        Host()->SetScrollInfo(TGdScrollBarKind::sbVertical, vertical);
    if (Host()->GetScrollInfo(TGdScrollBarKind::sbHorizontal) != horizontal)
        Host()->SetScrollInfo(TGdScrollBarKind::sbHorizontal, horizontal);
    if (FEventSink) FEventSink->HorzScrollInfoChanged(*this, HorzScrollInfo());
}

TGdScrollInfo TGdCustomGrid::HorzScrollInfo() const
{
    const int maxLeft = MaxLeftCol();
    if (maxLeft <= FViewLockCol) return {};
    if (!FOptionsEx.Contains(goxHideHorzScrollBar)) return {FViewLockCol, FColCount - 1, FColCount - maxLeft, FLeftCol, true};
    const int inView = LastVisibleCell(true).X - FLeftCol + 1;
    return {FViewLockCol, FColCount - 1, std::max(1, inView), FLeftCol, true};
}

void TGdCustomGrid::Resize()
{
    if (IsDestroying()) return;
    FillClientWithLastLines();
    ClampView();
    // A view scrolled past its end after growing shows as much as it can.
    SetTopLeft(std::min(FLeftCol, MaxLeftCol()), std::min(FTopRow, MaxTopRow()));
    UpdateScrollBars();
    if (FInput) FInput->ViewChanged();
}

// With goxHorzFullSize (goxVertFullSize) the last column (row) takes what the others leave of
// the client width (height).
void TGdCustomGrid::FillClientWithLastLines()
{
    const TSize client = ViewSize();
    if (FOptionsEx.Contains(goxHorzFullSize) && FColCount > 0) {
        const int rest = client.cx - FColumnSizes.SumSizes(0, FColCount - 1);
        if (rest > 0) SetColWidth(FColCount - 1, UnzoomValue(rest));
    }
    if (FOptionsEx.Contains(goxVertFullSize) && FRowCount > 0) {
        const int rest = client.cy - FRowSizes.SumSizes(0, FRowCount - 1);
        if (rest > 0) SetRowHeight(FRowCount - 1, UnzoomValue(rest));
    }
}

void TGdCustomGrid::ScrollColumns(TGdScrollCode Code, int Position)
{
    const int page = std::max(1, HorzScrollInfo().Page);
    const int maxLeft = MaxLeftCol();
    switch (Code) {
    case TGdScrollCode::scLineUp: SetLeftCol(FLeftCol - 1); break;
    case TGdScrollCode::scLineDown: SetLeftCol(std::min(FLeftCol + 1, maxLeft)); break;
    case TGdScrollCode::scPageUp: SetLeftCol(FLeftCol - page); break;
    case TGdScrollCode::scPageDown: SetLeftCol(std::min(FLeftCol + page, maxLeft)); break;
    case TGdScrollCode::scThumbTrack:
    case TGdScrollCode::scThumbPosition: SetLeftCol(std::min(Position, maxLeft)); break;
    case TGdScrollCode::scTop: SetLeftCol(FViewLockCol); break;
    case TGdScrollCode::scBottom: SetLeftCol(maxLeft); break;
    case TGdScrollCode::scEndScroll: break;
    }
}

int TGdCustomGrid::ShownRowsBefore(int Row) const
{
    return Row - FViewLockRow - FRowHeights.HiddenCount(FViewLockRow, Row);
}

// The first shown row after Position shown rows below the frozen ones.
int TGdCustomGrid::RowAtScrollPosition(int Position) const
{
    int low = FViewLockRow;
    int high = std::max(FViewLockRow, FRowCount - 1);
    while (low < high) { // the first row with Position shown rows before it
        const int middle = low + (high - low) / 2;
        if (ShownRowsBefore(middle) >= Position)
            high = middle;
        else
            low = middle + 1;
    }
    return RowLayout().NextShown(low);
}

void TGdCustomGrid::ScrollRows(TGdScrollCode Code, int Position)
{
    const int page = std::max(1, Host() ? Host()->GetScrollInfo(TGdScrollBarKind::sbVertical).Page : 1);
    const int maxTop = MaxTopRow();
    switch (Code) {
    case TGdScrollCode::scLineUp: SetTopRow(FTopRow - 1); break;
    case TGdScrollCode::scLineDown: SetTopRow(std::min(FTopRow + 1, maxTop)); break;
    case TGdScrollCode::scPageUp: SetTopRow(FTopRow - page); break;
    case TGdScrollCode::scPageDown: SetTopRow(std::min(FTopRow + page, maxTop)); break;
    case TGdScrollCode::scThumbTrack:
    case TGdScrollCode::scThumbPosition: SetTopRow(std::min(RowAtScrollPosition(Position), maxTop)); break;
    case TGdScrollCode::scTop: SetTopRow(FViewLockRow); break;
    case TGdScrollCode::scBottom: SetTopRow(maxTop); break;
    case TGdScrollCode::scEndScroll: break;
    }
}

void TGdCustomGrid::ScrollBar(TGdScrollBarKind Kind, TGdScrollCode Code, int Position)
{
    if (Kind == TGdScrollBarKind::sbHorizontal)
        ScrollColumns(Code, Position);
    else
        ScrollRows(Code, Position);
}

bool TGdCustomGrid::MouseWheel(int Delta, TShiftState Shift, int, int)
{
    if (Delta == 0) return false;
    const TPoint current = FSelection->GetCurrent();
    if (TGdCell* cell = FindCell(current.X, current.Y); cell && cell->MouseWheel(Delta)) return true;
    if (FOptionsEx.Contains(goIgnoreMouseWheel)) return false;
    const int lines = std::max(1, Host() ? Host()->SystemMetric(TGdSystemMetric::smWheelScrollLines) : 3);
    const int steps = std::max(1, std::abs(Delta) / WheelDelta) * lines;
    if (Shift.Contains(ssCtrl)) {
        if (Delta < 0)
            SetLeftCol(std::min(FLeftCol + steps, MaxLeftCol()));
        else
            SetLeftCol(FLeftCol - steps);
    } else if (Delta < 0) {
        SetTopRow(std::min(FTopRow + steps, MaxTopRow()));
    } else {
        SetTopRow(FTopRow - steps);
    }
    return true;
}
