/*
 * Binds a toolkit edit box to a grid cell: the constructor hides the box and routes its key,
 * change, character and exit events to virtual hooks, and the destructor unhooks them. Keys go
 * first to the grid's handler and then to the cell, each able to consume a key by setting it to
 * zero. A key that remains may be handed back to the grid when LeavesText finds the caret at the
 * edge of the text. FCell, the attached cell, is checked again after handlers run, because they
 * may detach it.
 */
#include "grid/input/GdEditorControl.h"

#include "grid/GXGrid.h"
#include "grid/input/GdEditor.h"

TGdEditorControl::TGdEditorControl(TGdCustomGrid& Grid, std::unique_ptr<IGdTextControl> Edit)
    : FGrid(Grid), FEdit(std::move(Edit))
{
    IGdTextControl& edit = *FEdit;
    edit.SetVisible(false);
    edit.OnKeyDown = [this](TVirtualKey& key, TShiftState shift) { EditKeyDown(key, shift); };
    edit.OnKeyPress = [this](char16_t& key) { EditKeyPress(key); };
    edit.OnKeyUp = [this](TVirtualKey& key, TShiftState shift) { EditKeyUp(key, shift); };
    edit.OnChange = [this] { TextChanged(); };
    edit.OnChar = [this](char16_t key) {
        // Characters go straight to the attached cell, and are dropped while no cell is attached.
        if (FCell) FCell->EditorChar(key);
    };
    edit.OnExit = [this] { EditExit(); };
}

TGdEditorControl::~TGdEditorControl()
{
    // Unless the grid itself is being destroyed, a control still holding a cell makes the editor
    // detach first, so the editor never keeps pointing at a destroyed control.
    if (FCell && !FGrid.IsDestroying()) FGrid.GetInplaceEditor().ControlDestroying(*this);
    // These handlers capture this, so they are cleared before the members are destroyed.
    FEdit->OnKeyDown = nullptr;
    FEdit->OnKeyPress = nullptr;
    FEdit->OnKeyUp = nullptr;
    FEdit->OnChange = nullptr;
    FEdit->OnChar = nullptr;
    FEdit->OnExit = nullptr;
}

bool TGdEditorControl::GridKeyDown(TVirtualKey& Key, TShiftState Shift)
{
    if (!FCell) return false;
    if (FGrid.OnEditKeyDown) {
        FGrid.OnEditKeyDown(FGrid, Key, Shift);
        // A key that OnEditKeyDown sets to zero skips the cell and the edit box's own handling.
        if (Key == 0) return false;
    }
    FCell->EditorKeyDown(Key, Shift);
    // True only when a key remains and the cell is still attached after the cell has handled it.
    return Key != 0 && FCell;
}

bool TGdEditorControl::AtStart() const
{
    const IGdTextControl& edit = Edit();
    const int length = static_cast<int>(edit.GetText().size());
    // A whole selection counts as being at the start: with 'abc' fully selected (start 0, length
    // 3), Left leaves the text.
    return edit.GetSelStart() == 0 && (edit.GetSelLength() == 0 || edit.GetSelLength() == length);
}

bool TGdEditorControl::AtEnd() const
{
    const IGdTextControl& edit = Edit();
    const int length = static_cast<int>(edit.GetText().size());
    const int start = edit.GetSelStart();
    const int selected = edit.GetSelLength();
    // A whole selection counts as being at the end as well, wherever it starts.
    return (selected == 0 && start == length) || selected == length;
}

bool TGdEditorControl::LeavesText(TVirtualKey Key, bool MultiLine) const
{
    switch (Key) {
    case VK_TAB:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_RETURN: return true;
    // In multi-line mode, Home and End never leave the text.
    case VK_END: return !MultiLine && AtEnd();
    case VK_HOME: return !MultiLine && AtStart();
    case VK_LEFT: return AtStart();
    case VK_RIGHT: return AtEnd();
    case VK_UP: return !MultiLine || Edit().CaretOnFirstLine();
    case VK_DOWN: return !MultiLine || Edit().CaretOnLastLine();
    default: return Key >= VK_F1 && Key <= VK_F12;
    }
}

void TGdEditorControl::PassToGrid(TVirtualKey& Key, TShiftState Shift)
{
    TVirtualKey gridKey = Key;
    // The key is set to zero for the edit box and a copy goes to the grid, so the box does not
    // also act on it.
    Key = 0;
    FGrid.KeyDown(gridKey, Shift);
}

void TGdEditorControl::GridKeyPress(char16_t& Key, bool MultiLine)
{
    if (!FCell) return;
    if (FGrid.OnEditKeyPress) {
        FGrid.OnEditKeyPress(FGrid, Key);
        if (Key == 0) return;
    }
    FCell->EditorKeyPress(Key);
    if (Key == 0 || !FCell) return;
    // Control characters (31 and below) skip the accept check; a refused printable character is
    // dropped with a beep.
    if (Key > 31 && !FCell->EditorAcceptKey(Key)) {
        Key = 0;
        if (IGdWindowHost* host = FGrid.Host()) host->Beep();
        return;
    }
    constexpr char16_t CtrlV = 22;
    constexpr char16_t CtrlX = 24;
    const bool changesText = Key == VK_BACK || Key == CtrlV || Key == CtrlX || Key > 31;
    // Keys that change the text are dropped for a cell that cannot be edited; Tab and Escape are
    // always kept out of the box, and so is Return unless it is multi-line.
    if ((changesText && !FCell->CanEdit()) || Key == VK_TAB || Key == VK_ESCAPE || (Key == VK_RETURN && !MultiLine))
        Key = 0;
}

void TGdEditorControl::GridTextChanged()
{
    if (FCell) FGrid.GetInplaceEditor().HighlightReferences();
    // OnEditChange fires only while the grid reports that it is editing.
    if (FGrid.IsEditing() && FGrid.OnEditChange) FGrid.OnEditChange(FGrid);
}

void TGdEditorControl::EditKeyUp(TVirtualKey& Key, TShiftState Shift)
{
    if (!FCell) return;
    if (FGrid.OnEditKeyUp) FGrid.OnEditKeyUp(FGrid, Key, Shift);
    // Point mode is checked after each key release, since the caret may have moved.
    FGrid.GetInplaceEditor().RefreshPointMode();
    if (FCell) FCell->EditorKeyUp(Key, Shift);
}

// The focus went somewhere other than the grid.
void TGdEditorControl::EditExit()
{
    if (!FGrid.Host() || FGrid.Host()->Focused()) return;
    if (FCell) FCell->CancelMode();
    if (FGrid.OnKillFocus) FGrid.OnKillFocus(FGrid);
}
