/*
 * Lays out and paints the button at a cell's right edge and tracks presses on it. CellButtonRect
 * takes the width from the host's thumb metric, zoomed, and the combo cell paints its content in
 * the space left of the button. The button cell keeps FPressed and FHot across MouseDown,
 * MouseMove and Release, and holds the grid's capture cell while pressed. The ellipsis cell calls
 * ButtonClick only when a left-button release comes over the button.
 */
#include "cells/GdButtonCells.h"

#include "cells/GdCellGlyphs.h"
#include "cells/GdPopupPlacement.h"
#include "grid/view/GdCellPaint.h"

namespace {

int ScreenButtonWidth(const TGdCustomGrid& Grid)
{
    const IGdWindowHost* host = Grid.Host();
    // Without a host the width is 0, and ButtonRectIn then returns a rectangle of zero width at
    // the inner right edge.
    return host ? host->SystemMetric(TGdSystemMetric::smCxHThumb) : 0;
}

TRect ButtonRectIn(const TRect& Cell, int Width, int Inset)
{
    const TRect inner = Cell.Inflate(-Inset, -Inset);
    // std::max clamps narrow cells: an inner cell from 100 to 120 with a width of 18 gives a left
    // edge of 102; from 100 to 110 it gives 100, so the button fills the cell.
    return {std::max(inner.Left, inner.Right - Width), inner.Top, inner.Right, inner.Bottom};
}

} // namespace

TRect CellButtonRect(const TGdCustomGrid& Grid, const TRect& Cell)
{
    return ButtonRectIn(Cell, Grid.ZoomValue(ScreenButtonWidth(Grid)), Grid.ZoomValue(1));
}

int TGdBaseComboCell::GetButtonWidth() const { return GetButtonRect().Width(); }

TRect TGdBaseComboCell::GetButtonRect() const { return CellButtonRect(GetGrid(), GetGrid().CellInsideRect(GetCol(), GetRow())); }

TRect TGdBaseComboCell::DropDownBounds(TSize Size) const
{
    // This dereferences the host, so a window must exist.
    const IGdWindowHost& host = *GetGrid().Host();
    const TRect button = GetButtonRect();
    const TPoint topLeft = host.ClientToScreen({button.Left, button.Top});
    const TRect onScreen{topLeft.X, topLeft.Y, topLeft.X + button.Width(), topLeft.Y + button.Height()};
    const TSize screen{host.SystemMetric(TGdSystemMetric::smCxScreen), host.SystemMetric(TGdSystemMetric::smCyScreen)};
    return PlaceDropDown(onScreen, GetGrid().CellInsideRect(GetCol(), GetRow()).Width(), Size, screen);
}

bool TGdBaseComboCell::MouseDown(TMouseButton Button, TShiftState, int X, int Y)
{
    // Returning true claims only presses on the button; a press elsewhere in the cell returns
    // false.
    return Button == TMouseButton::mbLeft && GetButtonRect().Contains({X, Y});
}

void TGdBaseComboCell::PaintWithButton(const TGdCellPaint& Paint, TDrawButton DrawButton)
{
    // Printed cells show their buttons only when asked to, at the print's scale.
    const bool shown = Paint.Printing ? Paint.PrintButtons
                                      : IsCurrentPosition(Paint.Grid, Paint.Col, Paint.Row) ||
                                            Paint.Grid.GetOptionsEx().Contains(goxAlwaysShowButton);
    // For printing, the width and inset are scaled by Paint.Scaled rather than by the grid's zoom.
    const TRect button = !shown          ? TRect{}
                         : Paint.Printing ? ButtonRectIn(Paint.Rect, Paint.Scaled(ScreenButtonWidth(Paint.Grid)), Paint.Scaled(1))
                                          : CellButtonRect(Paint.Grid, Paint.Rect);
    // A hidden or empty button leaves the whole cell to the content.
    if (!shown || button.IsEmpty()) {
        PaintCellContent(Paint);
        return;
    }
    const auto* cell = dynamic_cast<const TGdBaseBtnCell*>(Paint.Cell);
    // A combo cell that is not a button cell is drawn in the default state.
    DrawButton(Paint, button, cell ? cell->ButtonState() : TGdGlyphState{});
    TGdCellPaint content = Paint;
    // The content is clipped to the part left of the button.
    content.Rect.Right = button.Left;
    PaintCellContent(content);
}

void TGdBaseComboCell::PaintPosition(const TGdCellPaint& Paint) { PaintWithButton(Paint, &DrawButton); }

void TGdBaseComboCell::DrawButton(const TGdCellPaint& Paint, const TRect& Button, TGdGlyphState State)
{
    Paint.Canvas.DrawGlyph(Button, TGdGlyphKind::gkComboButton, State);
}

TGdGlyphState TGdBaseBtnCell::ButtonState() const
{
    TGdGlyphState state;
    state.Set(gsHot, FHot);
    // The button looks pressed only while it is hot, so dragging off a pressed button shows it
    // raised.
    state.Set(gsPressed, FPressed && FHot);
    return state;
}

void TGdBaseBtnCell::SetHot(bool Hot)
{
    if (Hot == FHot) return;
    FHot = Hot;
    Invalidate();
}

bool TGdBaseBtnCell::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!TGdBaseComboCell::MouseDown(Button, Shift, X, Y)) return false;
    GetGrid().SetCaptureCell(this);
    FPressed = true;
    SetHot(true);
    // SetHot repaints only on a change; this call repaints even when the button was already hot.
    Invalidate();
    return true;
}

void TGdBaseBtnCell::MouseMove(TShiftState, int X, int Y)
{
    // Hot tracking happens only while the cell is the current position.
    if (FPressed && IsCurrentPosition(GetGrid(), GetCol(), GetRow())) SetHot(GetButtonRect().Contains({X, Y}));
}

void TGdBaseBtnCell::MouseUp(TMouseButton, TShiftState, int, int) { Release(); }

bool TGdBaseBtnCell::Release()
{
    if (!FPressed) return false;
    // FHot is read before SetHot(false) clears it.
    const bool over = FHot;
    FPressed = false;
    SetHot(false);
    Invalidate();
    // The capture is released only if this cell still holds it.
    if (GetGrid().GetCaptureCell() == this) GetGrid().SetCaptureCell(nullptr);
    return over;
}

void TGdBaseBtnCell::ButtonClick()
{
    TGdCustomGrid& grid = GetGrid();
    if (grid.OnCellButtonClick) grid.OnCellButtonClick(*this, GetCol(), GetRow());
}

void TGdEllipsisBtnCell::MouseUp(TMouseButton Button, TShiftState, int, int)
{
    // A click needs both a release over the button and the left button.
    if (Release() && Button == TMouseButton::mbLeft) ButtonClick();
}

// A push button (sunk while hot) with three black squares across its middle, one pixel down and
// right while hot.
void TGdEllipsisBtnCell::DrawEllipsis(const TGdCellPaint& Paint, const TRect& Button, TGdGlyphState State)
{
    TGdCanvas& canvas = Paint.Canvas;
    canvas.DrawGlyph({Button.Left, Button.Top, Button.Right + 1, Button.Bottom + 1}, TGdGlyphKind::gkPushButton, State);
    // A width of 16 gives 2-pixel squares; a width of 7 or less gives 1-pixel squares.
    const int side = Button.Width() > 7 ? Button.Width() / 8 : 1;
    const int shift = State.Contains(gsHot) ? 1 : 0;
    // Example: Left 100 and width 16, not hot, give x = 107, and squares starting at 103, 107 and
    // 111, each 2 wide.
    const int x = Button.Width() / 2 + Button.Left + shift - 1;
    const int y = Button.Height() / 2 + Button.Top + shift - 1;
    canvas.SetBrush(TGdBrush::Solid(clBlack));
    for (int dx : {-2 * side, 0, 2 * side}) canvas.FillRect({x + dx, y, x + dx + side, y + side});
}
