// The input hooks every cell answers: the base takes every character the grid accepts and ends
// editing as asked.
#include "grid/GXGrid.h"
#include "grid/input/GdCellMaskEdit.h"
#include "grid/input/GdEditor.h"

bool TGdCell::EditorHidden(bool Commit) { return GetGrid().GetInplaceEditor().Hide(Commit); }

bool TGdCell::EditorAcceptKey(char16_t& Key) const
{
    TGdCustomGrid& grid = GetGrid();
    bool accept = true;
    if (grid.OnCanEditAcceptKey) grid.OnCanEditAcceptKey(grid, Key, accept);
    return accept;
}

TGdEditorControl* TGdCell::GetEditorControl()
{
    TGdCustomGrid& grid = GetGrid();
    if (grid.OnGetCellEditor)
        if (TGdEditorControl* control = grid.OnGetCellEditor(grid, {GetCol(), GetRow()})) return control;
    return &grid.GetInplaceEditor().GetDefaultControl();
}
