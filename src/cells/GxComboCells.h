#pragma once

#include "cells/GdOlderCells.h"

// The older combo cell: an edit cell whose list is the editor control's own (a TGxComboBox the
// grid's OnGetCellEditor hands out). The current cell shows an unzoomed button at its top right (printed: every cell,
// at the print's scale, when buttons are printed);
// a press on it, and every press while the cell is edited, opens the editor when needed and is
// handed to the editor's control; Alt+Up and Alt+Down open the editor and pass the key on.
class TGxCustomComboCell : public TGxProEditCell {
public:
    static constexpr const char* ClassName = "TGxCustomComboCell";
    static constexpr bool ActsOnMouse = true;
    using TGxProEditCell::TGxProEditCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGxCustomComboCell>(); }
    static void PaintPosition(const TGdCellPaint& Paint);

    bool WantSpecialKey(TVirtualKey Key) const override { return Key == VK_UP || Key == VK_DOWN; }
    void KeyDown(TVirtualKey& Key, TShiftState Shift) override;
    bool MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override {}
    // The button: a horizontal thumb's width by a vertical thumb's height, inside the cell inset
    // by one pixel; empty without a window.
    TRect GetButtonRect() const;

private:
    // Opens the editor on this cell unless it already shows it; whether it shows it.
    bool OpenEditor();
};

class TGxComboCell : public TGxCustomComboCell {
public:
    static constexpr const char* ClassName = "TGxComboCell";
    using TGxCustomComboCell::TGxCustomComboCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGxComboCell>(); }
};
