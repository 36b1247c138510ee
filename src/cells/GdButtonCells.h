#pragma once

#include "cells/GdEditCells.h"

// The button at a cell's right edge: as wide as a horizontal scroll bar's thumb (zoomed), inside
// the cell rectangle inset by one zoomed pixel. Empty without a window.
TRect CellButtonRect(const TGdCustomGrid& Grid, const TRect& Cell);

// An edit cell with a button, shown on the current cell (on every cell with goxAlwaysShowButton);
// the content takes the rest of the cell. The arrows go to the cell, a press on the button is the
// cell's, and the click that makes the cell current only selects it.
class TGdBaseComboCell : public TGdBaseEditCell {
public:
    static constexpr const char* ClassName = "TGdBaseComboCell";
    static constexpr bool ActsOnMouse = true;
    using TGdBaseEditCell::TGdBaseEditCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdBaseComboCell>(); }
    static void PaintPosition(const TGdCellPaint& Paint);

    bool WantSpecialKey(TVirtualKey Key) const override { return Key == VK_UP || Key == VK_DOWN; }
    bool TakesActivatingClick() const override { return false; }
    bool MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    int GetButtonWidth() const;
    TRect GetButtonRect() const;
    // Where a pop-up of Size opens under the button, in screen pixels (see PlaceDropDown).
    TRect DropDownBounds(TSize Size) const;

protected:
    // Paints content and button, the button by DrawButton in the state the cell's press gives.
    using TDrawButton = void (*)(const TGdCellPaint& Paint, const TRect& Button, TGdGlyphState State);
    static void PaintWithButton(const TGdCellPaint& Paint, TDrawButton DrawButton);
    static void DrawButton(const TGdCellPaint& Paint, const TRect& Button, TGdGlyphState State);
};

// A button that tracks its press: pressed from a button-down on it until the button-up or cancel
// mode, hot while the mouse is over it; the editor leaves the button uncovered.
class TGdBaseBtnCell : public TGdBaseComboCell {
public:
    static constexpr const char* ClassName = "TGdBaseBtnCell";
    using TGdBaseComboCell::TGdBaseComboCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdBaseBtnCell>(); }

    bool MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CancelMode() override { Release(); }
    void DoExit() override { Release(); }
    void AdjustEditorRect(TRect& Rect) const override { Rect.Right = GetButtonRect().Left; }
    // Fires the grid's OnCellButtonClick.
    virtual void ButtonClick();
    bool IsHot() const { return FHot; }
    bool IsPressed() const { return FPressed; }
    TGdGlyphState ButtonState() const;

protected:
    // Ends a press; whether the mouse was over the button then.
    bool Release();

private:
    void SetHot(bool Hot);

    bool FHot = false;
    bool FPressed = false;
};

// A button with an ellipsis: a press released over the button clicks it.
class TGdEllipsisBtnCell : public TGdBaseBtnCell {
public:
    static constexpr const char* ClassName = "TGdEllipsisBtnCell";
    using TGdBaseBtnCell::TGdBaseBtnCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdEllipsisBtnCell>(); }
    TGdCellType GetCellType() const override { return cellEllipsisBtn; }
    static void PaintPosition(const TGdCellPaint& Paint) { PaintWithButton(Paint, &DrawEllipsis); }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    static void DrawEllipsis(const TGdCellPaint& Paint, const TRect& Button, TGdGlyphState State);
};
