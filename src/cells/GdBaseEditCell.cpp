/*
 * Connects a base edit cell to the grid's in-place editor: a typed character or a double-click
 * opens the editor, and the editor's shown and hidden hooks start editing or commit it.
 */
#include "cells/GdStdCells.h"

#include "grid/GXGrid.h"
#include "grid/input/GdCellMaskEdit.h"
#include "grid/input/GdEditor.h"

namespace {

// Characters that type text: everything from the space on except DEL.
bool IsTypedCharacter(char16_t Key) { return Key >= u' ' && Key != 0x7F; }

} // namespace

void TGdBaseEditCell::KeyPress(char16_t& Key)
{
    // Control characters and DEL leave Key untouched for other handling.
    if (!IsTypedCharacter(Key) || !CanEdit()) return;
    TGdEditor& editor = GetGrid().GetInplaceEditor();
    if (editor.GetCell() != this) {
        GetGrid().ShowEditor();
        // ShowEditor may not put the editor on this cell; the key is then left alone.
        if (editor.GetCell() != this) return;
        // The first character replaces the content.
        IGdTextControl& edit = editor.GetControl().Edit();
        edit.SetSelection(0, static_cast<int>(edit.GetText().size()));
    }
    char16_t typed = Key;
    // Key is cleared so the grid does not handle it again; EditorAcceptKey may refuse the key or
    // set typed to 0, and either gives a beep.
    Key = 0;
    if (!EditorAcceptKey(typed) || typed == 0) {
        if (IGdWindowHost* host = GetGrid().Host()) host->Beep();
        return;
    }
    editor.GetControl().Edit().InsertText(WideString(1, typed));
}

void TGdBaseEditCell::DblClick() { GetGrid().ShowEditor(); }

void TGdBaseEditCell::EditorShown()
{
    if (CanEdit()) GetGrid().GetInplaceEditor().Edit(*this);
}

// Without CanModify, the editor is hidden with Commit false even when a commit was asked for.
bool TGdBaseEditCell::EditorHidden(bool Commit) { return GetGrid().GetInplaceEditor().Hide(Commit && CanModify()); }
