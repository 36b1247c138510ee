#pragma once

#include "cells/GdCurrencyCellStyle.h"
#include "cells/GdCurrencyDigits.h"
#include "platform/GdControl.h"

#include <functional>

// A ledger edit control: the amount in the slots of a ledger style, with an underline caret
// under one slot that blinks while the control has the focus. Digits, Backspace, Delete
// (Ctrl+Delete clears), + (positive), - (sign), the point (integer/decimal part), End, Home,
// Left and Right (with Ctrl by thousands groups) and clicks edit the amount; a digit that would
// exceed what a number keeps is refused with the warning sound.
class TGdCustomCurrencyEdit : public TGdControl {
public:
    static constexpr int CaretTimer = 1;
    static constexpr int CaretBlinkMs = 500;

    TGdCustomCurrencyEdit();

    // Starts editing Value with a copy of Style: not modified, the caret on the units slot.
    void Load(double Value, const TGdCurrencyCellStyle& Style);
    const TGdCurrencyCellStyle& Style() const { return FStyle; }
    const TGdCurrencyDigits& Digits() const { return FDigits; }
    double Value() const { return FDigits.Value(); }
    // Sets the amount as an edit would (notifying and marking it modified).
    void ChangeValue(double Value);
    bool Modified() const { return FModified; }
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    // The next character typed starts a new amount (the whole amount is selected).
    void SelectAll() { FStartNew = true; }
    bool AllSelected() const { return FStartNew; }
    // Characters as typed, after the key handlers.
    void TypeText(WideStringView Text);

    const TGdFont& GetFont() const { return FFont; }
    void SetFont(const TGdFont& Font);
    TColor GetColor() const { return FColor; }
    void SetColor(TColor Color);
    // The background while the control has the focus.
    TColor GetFocusedColor() const { return FFocusedColor; }
    void SetFocusedColor(TColor Color);
    bool CaretShown() const { return FCaretShown; }
    // Shows the caret and starts its blinking (the control has the focus).
    void StartCaret();
    // Stops the caret blinking and hides it (the control is hidden).
    void StopCaret();

    void Paint(TGdCanvas& Canvas, const TRect& UpdateRect) override;
    void KeyDown(TVirtualKey& Key, TShiftState Shift) override;
    void KeyUp(TVirtualKey& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    bool WantsKey(TVirtualKey Key, TShiftState) const override { return Key == VK_TAB; }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void FocusIn() override;
    void FocusOut() override;
    void Timer(int Id) override;

    // Keys reach these first; a handler consumes a key by setting it to 0.
    std::function<void(TVirtualKey& Key, TShiftState Shift)> OnKeyDown;
    std::function<void(TVirtualKey& Key, TShiftState Shift)> OnKeyUp;
    std::function<void(char16_t& Key)> OnKeyPress;
    // The first change after loading is about to happen.
    std::function<void()> OnBeforeChange;
    // The amount changed.
    std::function<void()> OnChange;
    // The control lost the focus.
    std::function<void()> OnExit;

private:
    bool Focused() const { return Host() && Host()->Focused(); }
    void TypeCharacter(char16_t Character);
    // Applies an edit: a refused one beeps, a change notifies and repaints.
    void Apply(TGdCurrencyDigits::TEdit Edit);
    void CaretMoved(bool Moved);
    // The underline under the caret's slot.
    TRect CaretRect(TGdCanvas* Canvas) const;
    TColor Background() const;
    void Repaint();

    TGdCurrencyCellStyle FStyle;
    TGdCurrencyDigits FDigits;
    TGdFont FFont;
    TColor FColor = clWindow;
    TColor FFocusedColor = clWindow;
    bool FModified = false;
    bool FReadOnly = false;
    bool FStartNew = false;
    bool FCaretShown = false;
};
