#pragma once

#include "cells/GdButtonCells.h"

// A cell with a split button that steps its number: a press released over the upper half steps
// up, over the lower half down; Page Up and Page Down step too. Each step is one step of the
// edit history; a cell whose text is no number reports the conversion failure and keeps it.
class TGdBaseSpinCell : public TGdBaseBtnCell {
public:
    static constexpr const char* ClassName = "TGdBaseSpinCell";
    using TGdBaseBtnCell::TGdBaseBtnCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdBaseSpinCell>(); }
    static void PaintPosition(const TGdCellPaint& Paint);

    bool WantSpecialKey(TVirtualKey Key) const override { return Key == VK_PRIOR || Key == VK_NEXT; }
    void KeyDown(TVirtualKey& Key, TShiftState Shift) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool InLowerHalf() const { return FLowerHalf; }
    // One step up or down.
    void Step(bool Up);

protected:
    // Commits the stepped value; the base steps the whole number by one.
    virtual void DoStep(bool Up);

private:
    static void DrawSpinButton(const TGdCellPaint& Paint, const TRect& Button, TGdGlyphState State);

    bool FLowerHalf = false;
};

// A number stepped by Increment between MinValue and MaxValue (single-precision limits), kept
// to 8 decimals; stepping needs Editable.
class TGdNumberSpinCell : public TGdBaseSpinCell {
public:
    static constexpr const char* ClassName = "TGdNumberSpinCell";
    using TGdBaseSpinCell::TGdBaseSpinCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdNumberSpinCell>(); }
    TGdCellType GetCellType() const override { return cellNumberSpin; }

    bool CanEdit() const override { return FEditable && TGdBaseSpinCell::CanEdit(); }
    bool GetEditable() const { return FEditable; }
    void SetEditable(bool Value) { FEditable = Value; }
    float GetMaxValue() const { return FMaxValue; }
    void SetMaxValue(float Value) { FMaxValue = Value; }
    float GetMinValue() const { return FMinValue; }
    void SetMinValue(float Value) { FMinValue = Value; }
    float GetIncrement() const { return FIncrement; }
    void SetIncrement(float Value) { FIncrement = Value; }
    TGdCellSettings GetSettings() const override;
    void ApplySettings(const TGdCellSettings& Settings) override;

protected:
    void DoStep(bool Up) override;

private:
    bool FEditable = true;
    float FMaxValue = 3.4E38f;
    float FMinValue = -3.4E38f;
    float FIncrement = 1.0f;
};
