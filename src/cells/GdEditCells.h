#pragma once

#include "cells/GdDataCell.h"

// Editing through the in-place editor, shared by the edit cell families: a typed character opens
// the editor with the character replacing the content; the editor attaches only to an editable
// cell and commits only into a cell that may be modified.
void TypeIntoEditor(TGdCell& Cell, char16_t& Key);
void AttachEditor(TGdCell& Cell);
bool DetachEditor(TGdCell& Cell, bool Commit);

// A cell edited through the in-place editor: typing opens it, a double click opens it keeping
// the content.
class TGdBaseEditCell : public TGdDataCell {
public:
    static constexpr const char* ClassName = "TGdBaseEditCell";
    using TGdDataCell::TGdDataCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdBaseEditCell>(); }
    void KeyPress(char16_t& Key) override { TypeIntoEditor(*this, Key); }
    void DblClick() override;
    void EditorShown() override { AttachEditor(*this); }
    bool EditorHidden(bool Commit) override { return DetachEditor(*this, Commit); }
};

// The default class of data cells: text, numbers, dates and formulas typed into the editor.
class TGdTextBoxCell : public TGdBaseEditCell {
public:
    static constexpr const char* ClassName = "TGdTextBoxCell";
    using TGdBaseEditCell::TGdBaseEditCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdTextBoxCell>(); }
    TGdCellType GetCellType() const override { return cellTextBox; }
    bool GetCellCursor(TGdCursor& Cursor) const override;
};
