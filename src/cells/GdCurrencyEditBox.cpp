/*
 * Wraps a ledger edit control in a child window so it can serve as the text control of the
 * in-place editor. The constructor forwards each ledger event to the box's own handler of the same
 * name. Text is the amount written as general text with the separator given at construction.
 * Selection maps only onto the ledger's select-all flag.
 */
#include "cells/GdCurrencyEditBox.h"

#include "core/GdNumberText.h"
#include "platform/GdWindowHost.h"

TGdCurrencyEditBox::TGdCurrencyEditBox(IGdWindowHost& Host, char16_t DecimalSeparator)
    : FWindow(Host.CreateChildWindow(FLedger)), FDecimalSeparator(DecimalSeparator)
{
    // Each handler is checked when the event fires, so the box's handlers can be set after
    // construction.
    FLedger.OnKeyDown = [this](TVirtualKey& key, TShiftState shift) {
        if (OnKeyDown) OnKeyDown(key, shift);
    };
    FLedger.OnKeyUp = [this](TVirtualKey& key, TShiftState shift) {
        if (OnKeyUp) OnKeyUp(key, shift);
    };
    FLedger.OnKeyPress = [this](char16_t& key) {
        if (OnKeyPress) OnKeyPress(key);
    };
    FLedger.OnChange = [this] {
        if (OnChange) OnChange();
    };
    FLedger.OnExit = [this] {
        if (OnExit) OnExit();
    };
}

TGdCurrencyEditBox::~TGdCurrencyEditBox()
{
    // The forwards are cleared before the window goes, so no event raised during teardown calls
    // into the box being destroyed.
    FLedger.OnKeyDown = nullptr;
    FLedger.OnKeyUp = nullptr;
    FLedger.OnKeyPress = nullptr;
    FLedger.OnChange = nullptr;
    FLedger.OnExit = nullptr;
    FWindow.reset();
}

void TGdCurrencyEditBox::SetVisible(bool Visible)
{
    // Hiding kills the caret's blink timer first.
    if (!Visible) FLedger.StopCaret();
    FWindow->SetVisible(Visible);
}

// The window takes the focus (its host tells the ledger when it gets it); the caret shows either
// way, since the box may keep the focus from an earlier cell.
void TGdCurrencyEditBox::SetFocus()
{
    FWindow->SetFocus();
    if (IGdWindowHost* host = FLedger.Host()) host->SetFocus();
    FLedger.StartCaret();
}

bool TGdCurrencyEditBox::Focused() const { return FLedger.Host() && FLedger.Host()->Focused(); }

WideString TGdCurrencyEditBox::GetText() const { return FloatToGeneralText(FLedger.Value(), 15, FDecimalSeparator); }

void TGdCurrencyEditBox::SetText(const WideString& Text)
{
    // Text that doesn't parse leaves the amount alone; a parsed amount goes through ChangeValue
    // and so counts as an edit.
    if (const std::optional<double> value = TextToFloat(Text, FDecimalSeparator)) FLedger.ChangeValue(*value);
}

void TGdCurrencyEditBox::SetSelection(int Start, int Length)
{
    // Only a selection from 0 covering the whole text selects. With text "12.5", (0,4) selects
    // all, while (1,3) does nothing and leaves an earlier selection in place.
    if (Start == 0 && Length > 0 && Length >= static_cast<int>(GetText().size()))
        FLedger.SelectAll();
}

int TGdCurrencyEditBox::GetSelLength() const { return FLedger.AllSelected() ? static_cast<int>(GetText().size()) : 0; }
