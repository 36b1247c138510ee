#pragma once

#include "cells/GdCustomCurrencyEdit.h"
#include "platform/GdChildControls.h"

#include <memory>

// A ledger edit control in a child window of a host, offered as the text box the in-place
// editor drives: its text is the amount's general text, selecting everything makes the next
// typed character start a new amount, and inserted text is typed into the ledger.
class TGdCurrencyEditBox final : public IGdTextControl {
public:
    TGdCurrencyEditBox(IGdWindowHost& Host, char16_t DecimalSeparator);
    ~TGdCurrencyEditBox() override;

    TGdCustomCurrencyEdit& Ledger() { return FLedger; }
    IGdChildWindow& Window() const { return *FWindow; }

    void SetBounds(const TRect& Bounds) override { FWindow->SetBounds(Bounds); }
    TRect GetBounds() const override { return FWindow->GetBounds(); }
    void SetVisible(bool Visible) override;
    bool IsVisible() const override { return FWindow->IsVisible(); }
    void SetFocus() override;
    bool Focused() const override;
    void SetFont(const TGdFont& Font) override { FLedger.SetFont(Font); }
    void SetColor(TColor Color) override { FLedger.SetFocusedColor(Color); }

    WideString GetText() const override;
    // A number sets the amount; other texts are ignored.
    void SetText(const WideString& Text) override;
    // Selecting every character selects the amount; any other selection leaves it unselected.
    void SetSelection(int Start, int Length) override;
    int GetSelStart() const override { return 0; }
    int GetSelLength() const override;
    // One line, aligned by the ledger's slots.
    void SetMultiLine(bool) override {}
    bool IsMultiLine() const override { return false; }
    void SetAlignment(TGdTextAlign) override {}
    void InsertText(const WideString& Text) override { FLedger.TypeText(Text); }
    bool CaretOnFirstLine() const override { return true; }
    bool CaretOnLastLine() const override { return true; }

private:
    TGdCustomCurrencyEdit FLedger;
    std::unique_ptr<IGdChildWindow> FWindow; // goes before the ledger it shows
    char16_t FDecimalSeparator;
};
