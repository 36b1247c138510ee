/*
 * Routes a cell's typing, double click and editor show and hide to the grid's single in-place
 * editor. TypeIntoEditor opens the editor on demand before inserting the character, and
 * AttachEditor and DetachEditor bind the editor to a cell and release it.
 */
#include "cells/GdEditCells.h"

#include "grid/GXGrid.h"
#include "grid/input/GdCellMaskEdit.h"
#include "grid/input/GdEditor.h"

namespace {

// Characters that type text: everything from the space on except DEL.
bool IsTypedCharacter(char16_t Key) { return Key >= u' ' && Key != 0x7F; }

} // namespace

void TypeIntoEditor(TGdCell& Cell, char16_t& Key)
{
    if (!IsTypedCharacter(Key) || !Cell.CanEdit()) return;
    TGdEditor& editor = Cell.GetGrid().GetInplaceEditor();
    if (editor.GetCell() != &Cell) {
        Cell.GetGrid().ShowEditor();
        // ShowEditor may leave the editor on another cell or on none, so typing stops here and Key
        // keeps its value for the caller.
        if (editor.GetCell() != &Cell) return;
        // The first character replaces the content.
        IGdTextControl& edit = editor.GetControl().Edit();
        edit.SetSelection(0, static_cast<int>(edit.GetText().size()));
    }
    char16_t typed = Key;
    // Key is cleared before the check, so the caller sees the key consumed even when it is refused
    // with a beep; EditorAcceptKey turning typed into 0 also counts as a refusal.
    Key = 0;
    if (!Cell.EditorAcceptKey(typed) || typed == 0) {
        if (IGdWindowHost* host = Cell.GetGrid().Host()) host->Beep();
        return;
    }
    editor.GetControl().Edit().InsertText(WideString(1, typed));
}

void AttachEditor(TGdCell& Cell)
{
    if (Cell.CanEdit()) Cell.GetGrid().GetInplaceEditor().Edit(Cell);
}

bool DetachEditor(TGdCell& Cell, bool Commit) { return Cell.GetGrid().GetInplaceEditor().Hide(Commit && Cell.CanModify()); }

void TGdBaseEditCell::DblClick() { GetGrid().ShowEditor(); }

bool TGdTextBoxCell::GetCellCursor(TGdCursor& Cursor) const
{
    Cursor = crGridWhiteCross;
    return true;
}
