// The mouse: selecting cells, rows and columns (with automatic scrolling past the edges), the
// fill handle, picking references while a formula is typed, and the cursor.
#include "grid/input/GdGridInput.h"

#include "grid/GXGrid.h"
#include "grid/input/GdCellMaskEdit.h"
#include "core/GdCellNames.h"
#include "grid/input/GdEditor.h"
#include "grid/model/GdUnion.h"
#include "platform/GdError.h"
#include "platform/GdPrompts.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The automatic scroll starts after 30 ms and speeds up with the mouse's distance past the edge.
constexpr int AutoScrollFirstInterval = 30;
// Each pixel past the edge takes 10 ms off a 500 ms tick, floored at 10 ms: 1 pixel past gives 490
// ms, 20 pixels give 300 ms, and 49 pixels or more give 10 ms.
int AutoScrollInterval(int Distance) { return 500 - std::min(Distance, 49) * 10; }

} // namespace

// Holds a position inside the data lines; the std::max keeps each upper bound from falling below
// the fixed count, since std::clamp needs its low bound not above its high one.
TPoint TGdGridInput::ClampToData(TPoint Cell) const
{
    return {std::clamp(Cell.X, FGrid.GetFixedColCount(), std::max(FGrid.GetFixedColCount(), FGrid.GetColCount() - 1)),
            std::clamp(Cell.Y, FGrid.GetFixedRowCount(), std::max(FGrid.GetFixedRowCount(), FGrid.GetRowCount() - 1))};
}

// The handle counts only while the selection frame is drawn, so a hidden frame leaves no grab
// area.
bool TGdGridInput::OnFillHandle(int X, int Y) const
{
    return FGrid.IsSelectionFrameShown() && FGrid.FillHandleRect().Contains({X, Y});
}

// With no prompts interface the error is dropped without any message.
void TGdGridInput::Report(const EGdError& Error) const
{
    if (IGdPrompts* prompts = FGrid.GetPrompts()) prompts->ShowError(Error.Message());
}

// FDrag is set before the invalidation because DragOutlinePixels depends on the drag kind (see
// OutlineOf), so the new drag's outline gets painted; the capture keeps moves past the window
// coming to the grid.
void TGdGridInput::StartDrag(TDrag Drag)
{
    FDrag = Drag;
    FGrid.InvalidateOverlay(FGrid.DragOutlinePixels());
    if (FGrid.Host()) FGrid.Host()->SetCapture();
}

// The outline a drag showed, after it ended.
TGdRegion TGdGridInput::OutlineOf(TDrag Drag)
{
    // Puts the finished drag's kind back into FDrag just long enough for DragOutlinePixels to
    // measure it, then restores the current kind, which callers have already set to dkNone.
    const TDrag current = FDrag;
    FDrag = Drag;
    TGdRegion pixels = FGrid.DragOutlinePixels();
    FDrag = current;
    return pixels;
}

void TGdGridInput::SetDragRect(const TRect& Cells)
{
    // An unchanged range repaints nothing; otherwise the old outline's area and then the new one's
    // are invalidated, so both the erased and the drawn outline get repainted.
    if (Cells == FDragRect) return;
    FGrid.InvalidateOverlay(FGrid.DragOutlinePixels());
    FDragRect = Cells;
    FGrid.InvalidateOverlay(FGrid.DragOutlinePixels());
}

void TGdGridInput::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Any press cancels a pending right-button menu, so only a right press that RightDown accepts
    // can show the menu on release.
    FRightDown = false;
    // The cell gets the first chance; when it handles the press, the grid's own selecting,
    // dragging and menu handling are skipped.
    if (CellMouseDown(Button, Shift, X, Y, false)) return;
    if (Button == TMouseButton::mbLeft) LeftDown(Shift, X, Y, false);
    if (Button == TMouseButton::mbRight) RightDown(X, Y);
}

void TGdGridInput::DblClick(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The cell sees ssDouble in its shift state, while LeftDown receives the plain Shift and
    // learns of the double click from its flag; a right double click goes no further than the
    // cell.
    if (CellMouseDown(Button, Shift | TShiftState{ssDouble}, X, Y, true)) return;
    if (Button == TMouseButton::mbLeft) LeftDown(Shift, X, Y, true);
}

// Clicks reach the grid only while it is idle or editing (not while it loads, prints, pastes).
void TGdGridInput::LeftDown(TShiftState Shift, int X, int Y, bool Double)
{
    // Cleared on every left press, so a button-up is only swallowed after the press that set this
    // flag.
    FSwallowUp = false;
    const TGdGridState state = FGrid.GetGridState();
    if (state != gsIdle && state != gsEditing) return;
    // Resizing starts only from the idle state; while editing, a press on a header edge falls
    // through to the handling below.
    if (state == gsIdle && StartSizing(X, Y, Double)) return;
    IGdWindowHost* host = FGrid.Host();
    if (host && !FGrid.IsEditing() && !host->Focused()) host->SetFocus();
    const TPoint cell = FGrid.CellAt(X, Y);
    const bool onHandle = OnFillHandle(X, Y);
    // While a formula is typed, a press on a data cell inserts that cell's name instead of ending
    // the editor, and focus goes back to the edit box so typing can go on.
    if (FGrid.IsEditing() && !onHandle && IsDataCell(cell) && FGrid.GetOptionsEx().Contains(goxSupportFormula) &&
        Editor().CanPickReference()) {
        TPoint main = cell;
        FGrid.GetUnions().MainCellPosition(main);
        FDragStart = main;
        FDragRect = {main.X, main.Y, main.X, main.Y};
        StartDrag(TDrag::dkPicking);
        FGrid.StartPickingOutline();
        Editor().InsertReference(Utf8ToWide(CellName(main.X, main.Y)));
        Editor().GetControl().Edit().SetFocus();
        return;
    }
    // When the editor refuses to close, the press is dropped.
    if (FGrid.IsEditing() && !FGrid.HideEditor(true)) return;
    TGdGridSelection& selection = FGrid.GetSelection();
    // The fill drag starts with the selection as its range, so the outline first shows the source
    // itself.
    if (onHandle && !selection.GetDisableDrag() && !selection.GetHideBorder()) {
        FDragRect = selection.GetInclusiveRect();
        StartDrag(TDrag::dkFill);
        return;
    }
    // A double click on the frame is not a move; it is handled as a double click below.
    if (!Double && OnSelectionBorder(X, Y)) {
        FDragStart = ClampToData(cell);
        FDragRect = selection.GetInclusiveRect();
        StartDrag(TDrag::dkMoveCells);
        return;
    }
    if (Double) {
        // The current cell opens its editor; elsewhere a double click does nothing more.
        if (!IsDataCell(cell)) return;
        TPoint main = cell;
        FGrid.GetUnions().MainCellPosition(main);
        // SetCurrent may land elsewhere or be refused, so the current cell is checked again before
        // its editor opens.
        if (main != selection.GetCurrent()) selection.SetCurrent(cell);
        if (main == selection.GetCurrent()) FGrid.Cells(main.X, main.Y).DblClick();
        return;
    }
    // With Ctrl the current rectangle is stored as a range first, so the new press adds a range
    // instead of replacing the selection.
    if (Shift.Contains(ssCtrl))
        selection.AddRange(selection.GetInclusiveRect());
    else
        selection.ClearRanges();
    HeaderOrCellDown(cell, Shift);
}

// A press on the corner, a header or a data cell: selecting starts, or a line move.
void TGdGridInput::HeaderOrCellDown(TPoint Cell, TShiftState Shift)
{
    TGdGridSelection& selection = FGrid.GetSelection();
    const TGridOptions options = FGrid.GetOptions();
    const bool rangeSelect = options.Contains(goRangeSelect);
    const bool shift = Shift.Contains(ssShift);
    const int fixedCols = FGrid.GetFixedColCount();
    const int fixedRows = FGrid.GetFixedRowCount();
    // A position outside the grid's lines, such as a press past the last column, does nothing.
    if (Cell.X < 0 || Cell.Y < 0 || Cell.X >= FGrid.GetColCount() || Cell.Y >= FGrid.GetRowCount()) return;
    // The top-left corner selects everything, and only with range selection.
    if (Cell.X < fixedCols && Cell.Y < fixedRows) {
        if (rangeSelect) selection.SelectAll();
        return;
    }
    if (Cell.X < fixedCols) {
        if (Cell.Y < FGrid.GetFixedRowCount()) return;
        // A row move starts only from the innermost fixed column, over a row inside a selection of
        // whole rows.
        if (options.Contains(goRowMoving) && Cell.X == fixedCols - 1 && selection.IsFullRow() && Cell.Y >= selection.GetTop() &&
            Cell.Y <= selection.GetBottom()) {
            FDragStart = Cell;
            FGrid.SetGridState(gsRowMoving);
            StartDrag(TDrag::dkRowMove);
            return;
        }
        if (!rangeSelect) return;
        // Shift anchors the row drag at the current row: with row 5 current, Shift-clicking row
        // 9's header selects rows 5 to 9, and the drag keeps 5 as its start.
        FDragStart = {fixedCols, shift ? selection.GetCurrent().Y : Cell.Y};
        selection.SelectRows(FDragStart.Y, Cell.Y);
        StartDrag(TDrag::dkRows);
        return;
    }
    if (Cell.Y < fixedRows) {
        // A column move starts only from the innermost fixed row, over the header of the current
        // column while whole columns are selected.
        if (options.Contains(goColMoving) && Cell.Y == fixedRows - 1 && selection.IsFullCol() && Cell.X == selection.GetCurCol()) {
            FDragStart = Cell;
            FGrid.SetGridState(gsColMoving);
            StartDrag(TDrag::dkColMove);
            return;
        }
        // With row selection, a column header only moves the current column within the current
        // row.
        if (options.Contains(goRowSelect)) {
            selection.SetCurrent({Cell.X, selection.GetCurrent().Y});
            return;
        }
        if (!rangeSelect) return;
        FDragStart = {shift ? selection.GetCurrent().X : Cell.X, fixedRows};
        selection.SelectColumns(FDragStart.X, Cell.X);
        StartDrag(TDrag::dkColumns);
        return;
    }
    // Without range selection a press just moves the current cell and no drag follows.
    if (!rangeSelect) {
        selection.SetCurrent(Cell);
        return;
    }
    if (shift)
        selection.ExtendTo(Cell);
    else
        selection.SetCurrent(Cell);
    // An editor that opened with the new current cell keeps the mouse.
    if (!FGrid.IsEditing()) StartDrag(TDrag::dkCells);
}

void TGdGridInput::MouseMove(TShiftState Shift, int X, int Y)
{
    GridMouseMove(X, Y);
    // The grid handles the move first; the capturing cell then gets it even when the mouse is over
    // another cell.
    if (TGdCell* cell = FCaptureCell ? FCaptureCell : CellUnderMouse(X, Y)) cell->MouseMove(Shift, X, Y);
}

void TGdGridInput::GridMouseMove(int X, int Y)
{
    const TGdGridState state = FGrid.GetGridState();
    // While a line is being sized, every move resizes it and nothing else happens.
    if (state == gsRowSizing || state == gsColSizing) {
        ResizeTo(X, Y);
        return;
    }
    if (FDrag == TDrag::dkNone) {
        // With no drag, the cursor follows the mouse only when clicks can reach the grid.
        if (state == gsIdle || state == gsEditing) UpdateCursor(X, Y);
        return;
    }
    // The timer ticks reuse this position, since they carry no mouse coordinates of their own.
    FMouse = {X, Y};
    switch (FDrag) {
    case TDrag::dkCells:
    case TDrag::dkRows:
    case TDrag::dkColumns:
    case TDrag::dkPicking:
    case TDrag::dkFill:
    case TDrag::dkMoveCells:
        // While the mouse is past an edge, the timer ticks move the selection or range; only
        // inside the view does the move itself update it.
        if (!UpdateAutoScroll()) FollowMouse();
        break;
    default: break;
    }
}

// Past an edge of the scrolled part the timer scrolls; a row-header drag never scrolls sideways
// and a column-header drag never vertically. True while the mouse is past an edge.
bool TGdGridInput::UpdateAutoScroll()
{
    const int distance = AutoScrollDistance();
    IGdWindowHost* host = FGrid.Host();
    if (!host) return false;
    if (distance == 0) {
        StopAutoScroll();
        return false;
    }
    // The timer is armed only when scrolling begins; each tick re-arms it with an interval for the
    // current distance.
    if (!FAutoScrolling) host->SetTimer(gtAutoScroll, AutoScrollFirstInterval);
    FAutoScrolling = true;
    return true;
}

// How far past the scrolled part's edges the mouse is (the larger axis), 0 inside.
int TGdGridInput::AutoScrollDistance() const
{
    // ScrollStart is where the scrolled part begins after the fixed lines: with it at 40, a mouse
    // at X 25 is 15 past; with a 500-pixel view, X 510 is 11 past.
    const TSize size = FGrid.ViewSize();
    int distance = 0;
    if (FDrag != TDrag::dkRows) {
        const int left = FGrid.ColumnLayout().ScrollStart();
        if (FMouse.X < left) distance = std::max(distance, left - FMouse.X);
        if (FMouse.X >= size.cx) distance = std::max(distance, FMouse.X - size.cx + 1);
    }
    if (FDrag != TDrag::dkColumns) {
        const int top = FGrid.RowLayout().ScrollStart();
        if (FMouse.Y < top) distance = std::max(distance, top - FMouse.Y);
        if (FMouse.Y >= size.cy) distance = std::max(distance, FMouse.Y - size.cy + 1);
    }
    return distance;
}

void TGdGridInput::StopAutoScroll()
{
    if (FAutoScrolling && FGrid.Host()) FGrid.Host()->KillTimer(gtAutoScroll);
    FAutoScrolling = false;
}

void TGdGridInput::AutoScrollTick()
{
    IGdWindowHost* host = FGrid.Host();
    const int distance = AutoScrollDistance();
    // The tick stops the timer once the drag has ended or the mouse has come back inside.
    if (!host || FDrag == TDrag::dkNone || distance == 0) {
        StopAutoScroll();
        return;
    }
    const TSize size = FGrid.ViewSize();
    if (FDrag != TDrag::dkRows) {
        // One line per tick in each axis; going forward never scrolls beyond the last left column
        // the grid allows.
        if (FMouse.X < FGrid.ColumnLayout().ScrollStart())
            FGrid.SetLeftCol(FGrid.GetLeftCol() - 1);
        else if (FMouse.X >= size.cx)
            FGrid.SetLeftCol(std::min(FGrid.GetLeftCol() + 1, FGrid.MaxLeftCol()));
    }
    if (FDrag != TDrag::dkColumns) {
        if (FMouse.Y < FGrid.RowLayout().ScrollStart())
            FGrid.SetTopRow(FGrid.GetTopRow() - 1);
        else if (FMouse.Y >= size.cy)
            FGrid.SetTopRow(std::min(FGrid.GetTopRow() + 1, FGrid.MaxTopRow()));
    }
    FollowMouse();
    // Re-arming with the distance reached makes the scroll speed up as the mouse goes further out.
    host->SetTimer(gtAutoScroll, AutoScrollInterval(distance));
}

// The selection, the picked reference or the fill range follows the mouse, held inside the
// cells in view.
void TGdGridInput::FollowMouse()
{
    if (FDrag == TDrag::dkFill) {
        SetDragRect(FillTarget(FMouse.X, FMouse.Y));
        return;
    }
    if (FDrag == TDrag::dkMoveCells) {
        SetDragRect(MoveTarget(FMouse.X, FMouse.Y));
        return;
    }
    // Past the far edges the selection stops at the last line that shows whole, so that it does
    // not scroll the view by itself.
    const TSize size = FGrid.ViewSize();
    // The point is held between the end of the fixed lines and the last pixel of the view, so
    // CellAt never finds a fixed header or a cell outside the view.
    const TPoint point{std::clamp(FMouse.X, FGrid.ColumnLayout().ScrollStart(), std::max(0, size.cx - 1)),
                       std::clamp(FMouse.Y, FGrid.RowLayout().ScrollStart(), std::max(0, size.cy - 1))};
    TPoint cell = FGrid.CellAt(point.X, point.Y);
    const TPoint lastWhole = FGrid.LastVisibleCell(true);
    // Only past the right or bottom edge is the column or row cut back to the last one fully in
    // view.
    if (FMouse.X >= size.cx) cell.X = std::min(cell.X, lastWhole.X);
    if (FMouse.Y >= size.cy) cell.Y = std::min(cell.Y, lastWhole.Y);
    cell = ClampToData(cell);
    TGdGridSelection& selection = FGrid.GetSelection();
    switch (FDrag) {
    case TDrag::dkCells: selection.ExtendTo(cell); break;
    case TDrag::dkRows: selection.SelectRows(FDragStart.Y, cell.Y); break;
    case TDrag::dkColumns: selection.SelectColumns(FDragStart.X, cell.X); break;
    case TDrag::dkPicking: PickTo(cell); break;
    default: break;
    }
}

// The picked range grows from the first cell to Cell, merges included, and its name replaces
// the reference inserted before.
void TGdGridInput::PickTo(TPoint Cell)
{
    // The range is built with exclusive right and bottom edges for ExpandToMerges: picking from
    // (2,3) to (4,1) gives {2,1,5,4}, which becomes {2,1,4,3} inclusive.
    TRect range{std::min(FDragStart.X, Cell.X), std::min(FDragStart.Y, Cell.Y), std::max(FDragStart.X, Cell.X) + 1,
                std::max(FDragStart.Y, Cell.Y) + 1};
    FGrid.GetUnions().ExpandToMerges(range);
    const TRect picked{range.Left, range.Top, range.Right - 1, range.Bottom - 1};
    // A mouse still over the same range leaves the edit text alone, so the reference is not
    // rewritten on every move.
    if (picked == FDragRect) return;
    SetDragRect(picked);
    Editor().InsertReference(Utf8ToWide(FGrid.PickedRangeName(picked)));
}

void TGdGridInput::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The grid ends its drag before the cell gets the release, and the menu for a right release
    // comes last.
    GridMouseUp(Button, Shift, X, Y);
    if (TGdCell* cell = FCaptureCell ? FCaptureCell : CellUnderMouse(X, Y)) cell->MouseUp(Button, Shift, X, Y);
    if (Button == TMouseButton::mbRight) RightUp(X, Y);
}

void TGdGridInput::GridMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Only the left button ends drags and resizing.
    if (Button != TMouseButton::mbLeft) return;
    IGdWindowHost* host = FGrid.Host();
    const TGdGridState state = FGrid.GetGridState();
    // The release that follows a fitting double click ends the fitting and does nothing else.
    if (FSwallowUp) {
        FSwallowUp = false;
        if (state == gsRowFitting || state == gsColFitting) FGrid.SetGridState(gsIdle);
        return;
    }
    // A resize ends here without touching FDrag, since sizing is tracked through the grid state.
    if (state == gsRowSizing || state == gsColSizing) {
        EndResize();
        if (host) host->ReleaseCapture();
        return;
    }
    // FDrag is cleared before the end handlers run, so painting and the handlers see no drag;
    // OutlineOf still gives the area the old outline covered.
    const TDrag drag = FDrag;
    FDrag = TDrag::dkNone;
    StopAutoScroll();
    if (host) host->ReleaseCapture();
    FGrid.InvalidateOverlay(OutlineOf(drag));
    switch (drag) {
    case TDrag::dkPicking:
        // Focus returns to the edit box so the formula can go on being typed after picking.
        if (FGrid.IsEditing()) Editor().GetControl().Edit().SetFocus();
        break;
    case TDrag::dkFill: EndFill(Shift); break;
    case TDrag::dkMoveCells: EndMoveCells(Shift); break;
    case TDrag::dkRowMove:
    case TDrag::dkColMove: EndLineMove(drag, X, Y); break;
    default: break;
    }
}

void TGdGridInput::CancelDrag()
{
    // Unlike a button-up, cancelling runs no end handler, so a fill, a cell move or a line move
    // leaves the grid unchanged.
    StopAutoScroll();
    if (IGdWindowHost* host = FGrid.Host()) {
        host->ReleaseCapture();
        host->HideHint();
    }
    const TDrag drag = FDrag;
    FDrag = TDrag::dkNone;
    FGrid.InvalidateOverlay(OutlineOf(drag));
    switch (FGrid.GetGridState()) {
    case gsRowSizing:
    case gsColSizing:
        // A line being sized gets back the size it had when sizing began.
        RestoreSize();
        FGrid.SetGridState(gsIdle);
        break;
    case gsRowMoving:
    case gsColMoving:
    case gsRowFitting:
    case gsColFitting: FGrid.SetGridState(gsIdle); break;
    default: break;
    }
    const TPoint current = FGrid.GetSelection().GetCurrent();
    // The capturing cell, or else the existing current cell, gets the chance to drop its own mouse
    // mode.
    if (TGdCell* cell = FCaptureCell ? FCaptureCell : FGrid.FindCell(current.X, current.Y)) cell->CancelMode();
}

std::optional<TRect> TGdGridInput::FillOutline() const
{
    // Moving cells and filling share one outline, drawn from FDragRect.
    return FDrag == TDrag::dkFill || FDrag == TDrag::dkMoveCells ? std::optional<TRect>(FDragRect) : std::nullopt;
}

std::optional<TRect> TGdGridInput::PickingRect() const
{
    return FDrag == TDrag::dkPicking ? std::optional<TRect>(FDragRect) : std::nullopt;
}

void TGdGridInput::UpdateCursor(int X, int Y)
{
    IGdWindowHost* host = FGrid.Host();
    if (!host) return;
    const TGdGridSelection& selection = FGrid.GetSelection();
    const bool dragAllowed = !selection.GetDisableDrag() && !selection.GetHideBorder();
    // The checks below go in order of precedence: a sizing edge, the fill handle, the selection
    // frame, a column header, a row header, then the cell's own cursor; anywhere else the white
    // cross stays.
    TGdCursor cursor = crGridWhiteCross;
    const TPoint cell = FGrid.CellAt(X, Y);
    const int fixedCols = FGrid.GetFixedColCount();
    const int fixedRows = FGrid.GetFixedRowCount();
    if (std::optional<TSizingHit> hit = SizingEdgeAt(X, Y)) {
        cursor = hit->Axis == TGdGridAxis::gaColumns ? crGridHSplit : crGridVSplit;
    } else if (OnFillHandle(X, Y)) {
        // The handle shows the black cross only where a fill drag could start.
        cursor = dragAllowed ? crGridBlackCross : crGridWhiteCross;
    } else if (OnSelectionBorder(X, Y)) {
        cursor = crSizeAll;
    } else if (cell.Y >= 0 && cell.Y < fixedRows && cell.X >= fixedCols) {
        // Over the current column's header, with whole columns selected and column moving on, the
        // default cursor shows instead of the column-select one.
        const bool moving = FGrid.GetOptions().Contains(goColMoving) && selection.IsFullCol() && cell.X == selection.GetCurCol();
        cursor = moving ? crDefault : crGridColSelect;
    } else if (cell.X >= 0 && cell.X < fixedCols && cell.Y >= fixedRows) {
        const bool moving = FGrid.GetOptions().Contains(goRowMoving) && selection.IsFullRow() && cell.X == fixedCols - 1 &&
                            cell.Y >= selection.GetTop() && cell.Y <= selection.GetBottom();
        cursor = moving ? crDefault : crGridRowSelect;
    } else if (const TGdCell* under = CellUnderMouse(X, Y)) {
        under->GetCellCursor(cursor);
    }
    host->SetCursor(cursor);
}
