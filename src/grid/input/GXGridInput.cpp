// The grid's input entries: the window's keys, mouse and focus go to the grid's input handling;
// the editor's entries open, close and read the in-place editor.
#include "grid/GXGrid.h"

#include "core/GdCellNames.h"
#include "grid/view/GXGridViewParts.h"
#include "grid/input/GdCellMaskEdit.h"
#include "grid/input/GdEditor.h"
#include "grid/input/GdGridInput.h"

void TGdCustomGrid::MoveCurrent(TGridDir Dir, bool Extend) { FInput->MoveCurrent(Dir, Extend); }

void TGdCustomGrid::ShowEditor()
{
    if (IsEditing()) return;
    const TPoint current = FSelection->GetCurrent();
    if (current.X < FFixedColCount || current.X >= FColCount || current.Y < FFixedRowCount || current.Y >= FRowCount) return;
    Cells(current.X, current.Y).EditorShown();
}

bool TGdCustomGrid::HideEditor(bool Commit)
{
    if (!FInput->HasEditor()) return true;
    TGdCell* cell = FInput->Editor().GetCell();
    return !cell || cell->EditorHidden(Commit);
}

TGdEditor& TGdCustomGrid::GetInplaceEditor() { return FInput->Editor(); }

WideString TGdCustomGrid::GetEditorText() const { return FInput->HasEditor() ? FInput->Editor().GetText() : WideString(); }

void TGdCustomGrid::SetEditorText(const WideString& Text)
{
    if (FInput->HasEditor()) FInput->Editor().SetText(Text);
}

std::optional<TRect> TGdCustomGrid::GetFillOutline() const { return FInput->FillOutline(); }

// A range dragged out while picking, else the selection while it is in reference-picking mode.
std::optional<TRect> TGdCustomGrid::GetPickingRect() const
{
    if (std::optional<TRect> dragged = FInput ? FInput->PickingRect() : std::nullopt) return dragged;
    if (FReferencePicking) return FSelection->GetInclusiveRect();
    return std::nullopt;
}

TGdRegion TGdCustomGrid::DragOutlinePixels() const
{
    const std::optional<TGdCopyOutline> outline = GetDragOutline();
    if (!outline) return {};
    TGdRegion dark;
    TGdRegion light;
    CopyOutlineRegions(CellRectToPixelsWithLines(outline->Cells), *outline, dark, light);
    return (dark | light) & TGdRegion(ShownAreaOf(*this, outline->Cells));
}

void TGdCustomGrid::KeyDown(TVirtualKey& Key, TShiftState Shift) { FInput->KeyDown(Key, Shift); }

void TGdCustomGrid::KeyPress(char16_t& Key) { FInput->KeyPress(Key); }

// The input method composes at the editor, or at the current cell.
TRect TGdCustomGrid::CompositionArea() const
{
    if (IsEditing()) return FInput->Editor().GetBounds();
    const TPoint current = FSelection->GetCurrent();
    return CellRectToPixels({current.X, current.Y, current.X, current.Y});
}

bool TGdCustomGrid::WantsKey(TVirtualKey Key, TShiftState) const
{
    switch (Key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return true;
    case VK_ESCAPE: return IsEditing();
    default: return false;
    }
}

void TGdCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) { FInput->MouseDown(Button, Shift, X, Y); }
// The header under the mouse is hot; then the mouse drags or sets the cursor.
void TGdCustomGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    TrackHover(X, Y);
    FInput->MouseMove(Shift, X, Y);
}
void TGdCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) { FInput->MouseUp(Button, Shift, X, Y); }
void TGdCustomGrid::DblClick(TMouseButton Button, TShiftState Shift, int X, int Y) { FInput->DblClick(Button, Shift, X, Y); }
void TGdCustomGrid::CancelMode() { FInput->CancelDrag(); }

// Focus going to the editor is still the grid's: the selection stays active.
void TGdCustomGrid::FocusOut()
{
    const bool toEditor = FInput->HasEditor() && FInput->Editor().IsEditing() && FInput->Editor().GetControl().Edit().Focused();
    if (toEditor) return;
    // What the current cell tracks or shows (a pressed button, an open list) ends.
    const TPoint current = FSelection->GetCurrent();
    if (TGdCell* cell = FindCell(current.X, current.Y)) cell->CancelMode();
    FSelection->SetActive(false);
    if (OnKillFocus) OnKillFocus(*this);
}

void TGdCustomGrid::SetCaptureCell(TGdCell* Cell) { FInput->SetCaptureCell(Cell); }

TGdCell* TGdCustomGrid::GetCaptureCell() const { return FInput->GetCaptureCell(); }

std::string TGdCustomGrid::PickedRangeName(const TRect& Picked) const
{
    const TRect range{Picked.Left, Picked.Top, Picked.Right + 1, Picked.Bottom + 1};
    const bool single = (Picked.Left == Picked.Right && Picked.Top == Picked.Bottom) || FUnions.FindByRect(range) != nullptr;
    return single ? CellName(Picked.Left, Picked.Top) : RangeName(Picked.Left, Picked.Top, Picked.Right, Picked.Bottom);
}
