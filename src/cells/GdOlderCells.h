#pragma once

#include "cells/GdEditCells.h"

// The older family of cell classes, kept for grids that use them.

// A cell with no behaviour of its own; the base of the older check boxes.
class TGxBooleanCell : public TGdCell {
public:
    static constexpr const char* ClassName = "TGxBooleanCell";
    using TGdCell::TGdCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGxBooleanCell>(); }
};

// A check box stored as the text "True" or "False": an 11-pixel box centred in a data cell of at
// least 14 x 14 pixels. A press anywhere on the current cell, or a space, toggles it (as typed
// input); the click that makes the cell current only selects it.
class TGxProCheckBoxCell : public TGxBooleanCell {
public:
    static constexpr const char* ClassName = "TGxProCheckBoxCell";
    static constexpr bool ActsOnMouse = true;
    using TGxBooleanCell::TGxBooleanCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGxProCheckBoxCell>(); }
    static void PaintPosition(const TGdCellPaint& Paint);

    bool IsChecked() const;
    bool TakesActivatingClick() const override { return false; }
    bool MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyPress(char16_t& Key) override;

private:
    void Toggle();
};

class TGxCheckBoxCell : public TGxProCheckBoxCell {
public:
    static constexpr const char* ClassName = "TGxCheckBoxCell";
    using TGxProCheckBoxCell::TGxProCheckBoxCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGxCheckBoxCell>(); }
};

// The older edit cell (the tree grid's cells build on it): edited like TGdBaseEditCell.
class TGxProEditCell : public TGdCell {
public:
    static constexpr const char* ClassName = "TGxProEditCell";
    using TGdCell::TGdCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGxProEditCell>(); }
    void KeyPress(char16_t& Key) override { TypeIntoEditor(*this, Key); }
    void DblClick() override { GetGrid().ShowEditor(); }
    void EditorShown() override { AttachEditor(*this); }
    bool EditorHidden(bool Commit) override { return DetachEditor(*this, Commit); }
};
