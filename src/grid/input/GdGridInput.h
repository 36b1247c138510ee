#pragma once

#include "grid/GdGridHosts.h"
#include "platform/GdControl.h"
#include "platform/GdRegion.h"
#include "platform/Geometry.h"
#include "platform/Keys.h"

#include <memory>
#include <optional>

class EGdError;
class TGdCell;
class TGdCustomGrid;
class TGdEditor;
enum TGridDir : std::uint8_t;

// How a grid answers the user: keys routed through the current cell, keyboard moves, mouse
// selection with automatic scrolling, resizing and moving rows and columns by their headers, the
// fill handle, cursors and focus. The grid owns one and hands its window calls to it.
class TGdGridInput {
public:
    explicit TGdGridInput(TGdCustomGrid& Grid);
    ~TGdGridInput();
    TGdGridInput(const TGdGridInput&) = delete;
    TGdGridInput& operator=(const TGdGridInput&) = delete;

    void KeyDown(TVirtualKey& Key, TShiftState Shift);
    void KeyPress(char16_t& Key);
    void MoveCurrent(TGridDir Dir, bool Extend);

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void DblClick(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseMove(TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // The automatic-scrolling timer fired.
    void AutoScrollTick();
    // Ends any drag without its effect (Escape, lost capture).
    void CancelDrag();

    TGdEditor& Editor();
    bool HasEditor() const { return FEditor != nullptr; }
    // The view scrolled or a line's size changed: the editor follows its cell.
    void ViewChanged();
    // A cell is going away: nothing may keep pointing at it.
    void CellDestroying(const TGdCell& Cell);

    // The cell that tracks the mouse; nil releases the capture.
    void SetCaptureCell(TGdCell* Cell);
    TGdCell* GetCaptureCell() const { return FCaptureCell; }

    // What a drag shows over the grid, in cells (inclusive), for painting: the range the fill
    // handle reaches, and the reference being picked while a formula is typed.
    std::optional<TRect> FillOutline() const;
    std::optional<TRect> PickingRect() const;

private:
    enum class TDrag : std::uint8_t { dkNone, dkCells, dkRows, dkColumns, dkFill, dkPicking, dkRowMove, dkColMove, dkMoveCells };
    // An edge of a header that resizing grabs: the line and the pixel of its far edge.
    struct TSizingHit {
        TGdGridAxis Axis = TGdGridAxis::gaColumns;
        int Index = -1;
        int Edge = 0;
    };

    bool IsDataCell(TPoint Cell) const;
    TPoint ClampToData(TPoint Cell) const;
    void Report(const EGdError& Error) const;
    void ClipboardKey(TVirtualKey Key);
    // Keys.
    void GridKey(TVirtualKey& Key, TShiftState Shift);
    void PageMove(int Direction, bool Extend);
    TPoint ExtendStep(TGridDir Dir) const;
    std::optional<TPoint> MoveStep(TGridDir Dir) const;
    // The mouse at the cells: a button-down goes to the cell under the mouse when its class acts
    // on the mouse (true: the cell handled it); other messages to the capturing cell, else the
    // existing cell under the mouse.
    bool CellMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool Double);
    TGdCell* CellUnderMouse(int X, int Y) const;
    void GridMouseMove(int X, int Y);
    void GridMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // The context menu: the right button moves the current cell to a cell outside the selection
    // and shows the menu when it is released; the menu key and Shift+F10 show it at the current
    // cell. False when there is no menu or no host to show it.
    void RightDown(int X, int Y);
    void RightUp(int X, int Y);
    bool ShowPopupMenu(TPoint ClientPoint);
    TPoint MenuKeyPoint() const;
    // Mouse.
    void LeftDown(TShiftState Shift, int X, int Y, bool Double);
    void HeaderOrCellDown(TPoint Cell, TShiftState Shift);
    void StartDrag(TDrag Drag);
    void SetDragRect(const TRect& Cells);
    TGdRegion OutlineOf(TDrag Drag);
    bool OnFillHandle(int X, int Y) const;
    // Dragging the selection by its frame.
    bool OnSelectionBorder(int X, int Y) const;
    TRect MoveTarget(int X, int Y) const;
    void EndMoveCells(TShiftState Shift);
    void FollowMouse();
    void PickTo(TPoint Cell);
    bool UpdateAutoScroll();
    int AutoScrollDistance() const;
    void StopAutoScroll();
    void UpdateCursor(int X, int Y);
    // Resizing and moving lines.
    std::optional<TSizingHit> SizingEdgeAt(int X, int Y) const;
    bool StartSizing(int X, int Y, bool Double);
    void ResizeTo(int X, int Y);
    void ShowSizeHint();
    void EndResize();
    void RestoreSize();
    int SizingLineSize() const;
    void EndLineMove(TDrag Drag, int X, int Y);
    // The fill handle.
    TRect FillTarget(int X, int Y) const;
    void EndFill(TShiftState Shift);

    TGdCustomGrid& FGrid;
    std::unique_ptr<TGdEditor> FEditor;
    TDrag FDrag = TDrag::dkNone;
    TPoint FDragStart;  // the cell (row, column) a drag selects from or picks from
    TRect FDragRect;    // the fill or picked range (inclusive)
    TPoint FMouse;      // the last mouse position of a drag
    bool FAutoScrolling = false;
    TSizingHit FSizing; // the line being resized
    int FSizeGrab = 0;  // from the mouse to the line's far edge when resizing began
    int FSizeOld = 0;   // the line's size when resizing began
    TPoint FHintPoint;  // screen point of the size hint
    bool FSwallowUp = false; // the button-up after a fitting double click
    bool FRightDown = false; // a right button-down the grid took, waiting for its button-up
    TGdCell* FCaptureCell = nullptr;
};
