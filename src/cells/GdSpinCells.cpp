/*
 * Implements spin cells whose button is split in two halves: the mouse position picks the half,
 * and a release or Page Up/Page Down steps the value. Step catches the grid errors raised by
 * DoStep and shows them through the grid's prompts. The base DoStep adds one to the integer value;
 * the number cell adds its increment, clamps to its range and rounds to 8 decimals. Each new value
 * must pass the grid's edit check and is committed through InputCellValue.
 */
#include "cells/GdSpinCells.h"

#include "core/GdNumberText.h"
#include "grid/GXGrid.h"
#include "grid/view/GdCellPaint.h"
#include "platform/GdError.h"
#include "platform/GdPrompts.h"
#include "platform/TextCodec.h"

#include <cmath>
#include <string>

namespace {

// The halves of a spin button: the upper from the top to the middle, the lower below it.
TRect UpperHalf(const TRect& Button) { return {Button.Left, Button.Top, Button.Right, (Button.Top + Button.Bottom) / 2}; }
// Starts one pixel below the middle, so the two halves never share a pixel row.
TRect LowerHalf(const TRect& Button) { return {Button.Left, (Button.Top + Button.Bottom) / 2 + 1, Button.Right, Button.Bottom}; }

double RoundTo8Decimals(double Value)
{
    const double rounded = std::round(Value * 1e8) / 1e8;
    // For magnitudes where Value * 1e8 overflows to infinity, the unrounded value is returned
    // instead.
    return std::isfinite(rounded) ? rounded : Value;
}

} // namespace

void TGdBaseSpinCell::PaintPosition(const TGdCellPaint& Paint) { PaintWithButton(Paint, &DrawSpinButton); }

// Each half pressed while the mouse is held over it.
void TGdBaseSpinCell::DrawSpinButton(const TGdCellPaint& Paint, const TRect& Button, TGdGlyphState)
{
    const auto* cell = dynamic_cast<const TGdBaseSpinCell*>(Paint.Cell);
    // Only the half under the mouse is drawn pressed, and only while the button is both pressed
    // and hot.
    const bool pressed = cell && cell->IsPressed() && cell->IsHot();
    TGdGlyphState up;
    TGdGlyphState down;
    (cell && cell->FLowerHalf ? down : up).Set(gsPressed, pressed);
    Paint.Canvas.DrawGlyph(UpperHalf(Button), TGdGlyphKind::gkSpinUp, up);
    Paint.Canvas.DrawGlyph(LowerHalf(Button), TGdGlyphKind::gkSpinDown, down);
}

void TGdBaseSpinCell::KeyDown(TVirtualKey& Key, TShiftState Shift)
{
    if (Key == VK_PRIOR || Key == VK_NEXT) {
        const bool up = Key == VK_PRIOR;
        // Page Up steps up and Page Down down; the key is zeroed as handled and the base never
        // sees it.
        Key = 0;
        Step(up);
        return;
    }
    TGdBaseBtnCell::KeyDown(Key, Shift);
}

void TGdBaseSpinCell::MouseMove(TShiftState Shift, int X, int Y)
{
    const TRect button = GetButtonRect();
    // A Y on the middle row counts as the upper half, matching where UpperHalf ends.
    const bool lower = Y > (button.Top + button.Bottom) / 2;
    if (lower != FLowerHalf) {
        FLowerHalf = lower;
        // A repaint is needed only while pressed, because the pressed look follows the half under
        // the mouse.
        if (IsPressed()) Invalidate();
    }
    TGdBaseBtnCell::MouseMove(Shift, X, Y);
}

void TGdBaseSpinCell::MouseUp(TMouseButton Button, TShiftState, int, int)
{
    // Release is called for every button; a step follows only when it returns true and the button
    // is the left one.
    if (Release() && Button == TMouseButton::mbLeft) Step(!FLowerHalf);
}

// A value that cannot be read as a number is reported through the grid's prompts and stays.
void TGdBaseSpinCell::Step(bool Up)
{
    try {
        DoStep(Up);
    } catch (const EGdError& error) {
        if (IGdPrompts* prompts = GetGrid().GetPrompts()) prompts->ShowError(error.Message());
    }
}

void TGdBaseSpinCell::DoStep(bool Up)
{
    if (!CanEdit()) return;
    // For example, a value of 41 stepped down becomes the text "40".
    const long long value = static_cast<long long>(GetAsInteger()) + (Up ? 1 : -1);
    const WideString text = Utf8ToWide(std::to_string(value));
    if (!GetGrid().AllowsCompleteEdit(GetCol(), GetRow(), text)) return;
    GetGrid().InputCellValue(*this, text, {}, [this, &text] { SetEditText(text); });
}

void TGdNumberSpinCell::DoStep(bool Up)
{
    if (!CanEdit()) return;
    double value = GetAsFloat();
    // Going up, a result above MaxValue clamps to it: 9.5 plus 1 with a maximum of 10 gives 10.
    if (Up) {
        value += FIncrement;
        if (value > FMaxValue) value = FMaxValue;
    } else {
        value -= FIncrement;
        // The negated test also sends a NaN result to MinValue.
        if (!(value >= FMinValue)) value = FMinValue;
    }
    // Nothing is committed when the rounded value equals the current one and the text is numeric,
    // e.g. when already at a limit.
    if (RoundTo8Decimals(value) == GetAsFloat() && IsNumeric()) return;
    // Formatted with up to 15 significant digits and the grid's locale decimal separator.
    const WideString text = FloatToGeneralText(value, 15, GetGrid().GetLocale().DecimalSeparator);
    if (!GetGrid().AllowsCompleteEdit(GetCol(), GetRow(), text)) return;
    // The edit check sees the unrounded text, while the stored value is rounded to 8 decimals.
    GetGrid().InputCellValue(*this, text, {}, [this, value] { SetAsFloat(RoundTo8Decimals(value)); });
}

TGdCellSettings TGdNumberSpinCell::GetSettings() const
{
    TGdCellSettings settings;
    const TGdSpinSettings own{FEditable, FMaxValue, FMinValue, FIncrement};
    // Settings equal to the defaults are stored as no spin settings at all.
    if (own != TGdSpinSettings{}) settings.Spin = own;
    return settings;
}

void TGdNumberSpinCell::ApplySettings(const TGdCellSettings& Settings)
{
    // Absent spin settings restore every default, including Editable.
    const TGdSpinSettings own = Settings.Spin.value_or(TGdSpinSettings{});
    FEditable = own.Editable;
    FMaxValue = own.MaxValue;
    FMinValue = own.MinValue;
    FIncrement = own.Increment;
}
