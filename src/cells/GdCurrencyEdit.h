#pragma once

#include "cells/GdCurrencyEditBox.h"
#include "grid/input/GdEditorControl.h"

// The in-place editor control of ledger cells: a ledger edit control in a child window over the
// cell. Loading takes the cell's amount (0 when it is no number) and the ledger style of its
// number format; saving a modified amount is one step of the edit history, described as the
// amount's general text typed into the cell. Tab, Enter and Escape go to the grid.
class TGdCurrencyEdit final : public TGdEditorControl {
public:
    // Made in the grid's window (the grid needs one).
    explicit TGdCurrencyEdit(TGdCustomGrid& Grid);
    // The grid's one ledger editor, made on first use.
    static TGdCurrencyEdit& SharedBy(TGdCustomGrid& Grid);

    TGdCurrencyEditBox& Box() const { return static_cast<TGdCurrencyEditBox&>(Edit()); }
    TGdCustomCurrencyEdit& Ledger() const { return Box().Ledger(); }
    std::intptr_t Perform(unsigned Message, std::intptr_t WParam, std::intptr_t LParam) override;

private:
    void EditKeyDown(TVirtualKey& Key, TShiftState Shift) override;
    void EditKeyPress(char16_t& Key) override;
    void Load(const TGdCell& Cell);
    void Save(TGdCell& Cell);
};
