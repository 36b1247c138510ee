#pragma once

#include "cells/GdDataCell.h"

#include <optional>

// The box of a check-box cell: 13 pixels (zoomed), a margin from the left edge when the cell has
// a caption, else centred; vertically centred. None when the cell is not larger than the box.
std::optional<TRect> CheckBoxRect(const TRect& Cell, bool Captioned, int Zoom);

// A check box with an optional caption (set by AddItem or InsertItem, cleared by ClearItems). A
// click in the box of the current cell or a space toggles it as typed input; checking a member of
// a group unchecks the group's other members in the same step.
class TGdCheckBoxCell : public TGdDataCell {
public:
    static constexpr const char* ClassName = "TGdCheckBoxCell";
    static constexpr bool ActsOnMouse = true;
    using TGdDataCell::TGdDataCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdCheckBoxCell>(); }
    TGdCellType GetCellType() const override { return cellCheckBox; }
    static void PaintPosition(const TGdCellPaint& Paint);

    const WideString& GetCaption() const { return FCaption; }
    void InsertItem(int Index, WideStringView Text) override;
    int AddItem(WideStringView Text) override;
    void ClearItems() override;
    // The group's name, empty outside a group. Writing leaves the group and joins the named one.
    WideString GetGroupName() const;
    void SetGroupName(const WideString& Name);

    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyPress(char16_t& Key) override;
    TGdCellSettings GetSettings() const override;
    void ApplySettings(const TGdCellSettings& Settings) override;

private:
    void SetCaption(WideStringView Caption);
    // The box in the cell's current view rectangle, or none when the cell is too small.
    std::optional<TRect> Box() const;
    void Toggle();

    WideString FCaption;
};
