/*
 * Hooks a ledger edit control into a grid's in-place editing. MakeBox builds the control's box in
 * the grid's host window, using the grid locale's decimal separator. SharedBy hands out the one
 * editor the grid keeps under the currency cell's class name. Perform routes the attach, load and
 * save messages: Load reads the amount from the cell's number or from its parsed text, and Save
 * pushes a modified amount through the grid's input path. Key events go to the grid first.
 */
#include "cells/GdCurrencyEdit.h"

#include "cells/GdCurrencyCell.h"
#include "core/GdNumberText.h"
#include "grid/GXGrid.h"
#include "grid/input/GdEditor.h"
#include "platform/GdError.h"

#include <stdexcept>

namespace {

std::unique_ptr<TGdCurrencyEditBox> MakeBox(TGdCustomGrid& Grid)
{
    // Without a host window there is nowhere to put the box, so construction fails with a
    // logic_error.
    if (!Grid.Host()) throw std::logic_error("a ledger editor needs the grid's window");
    return std::make_unique<TGdCurrencyEditBox>(*Grid.Host(), Grid.GetLocale().DecimalSeparator);
}

} // namespace

TGdCurrencyEdit::TGdCurrencyEdit(TGdCustomGrid& Grid) : TGdEditorControl(Grid, MakeBox(Grid)) {}

TGdCurrencyEdit& TGdCurrencyEdit::SharedBy(TGdCustomGrid& Grid)
{
    // The cast holds only while nothing but a TGdCurrencyEdit is registered under
    // TGdCurrencyCell::ClassName.
    return static_cast<TGdCurrencyEdit&>(
        Grid.GetInplaceEditor().SharedControl(TGdCurrencyCell::ClassName, [&Grid] { return std::make_unique<TGdCurrencyEdit>(Grid); }));
}

std::intptr_t TGdCurrencyEdit::Perform(unsigned Message, std::intptr_t WParam, std::intptr_t)
{
    // For all three messages WParam carries a cell pointer. On load or save a zero WParam falls
    // back to the attached cell, and with neither there is nothing to do.
    TGdCell* cell = reinterpret_cast<TGdCell*>(WParam);
    switch (Message) {
    case CM_ATTACHCELL: SetCell(cell); break;
    case CM_LOADCELL:
        if (const TGdCell* target = cell ? cell : GetCell()) Load(*target);
        break;
    case CM_SAVECELL:
        if (TGdCell* target = cell ? cell : GetCell()) Save(*target);
        break;
    default: break;
    }
    return 0;
}

void TGdCurrencyEdit::Load(const TGdCell& Cell)
{
    double value = 0;
    if (!Cell.TryGetNumber(value)) {
        // A text that reads as a number is that number; anything else starts from 0.
        if (const std::optional<double> typed = TextToFloat(Cell.GetText(), GetGrid().GetLocale().DecimalSeparator)) value = *typed;
    }
    // A ledger cell brings its own style; any other cell maps the index of its effective number
    // format to a ledger style.
    const auto* ledgerCell = dynamic_cast<const TGdCurrencyCell*>(&Cell);
    const TGdCurrencyCellStyle& style =
        ledgerCell ? ledgerCell->CurrencyStyle() : CurrencyStyleForFormat(Cell.EffectiveStyle(TGdStyleGroup::sgNumberFormat).GetFormatIndex());
    TGdCustomCurrencyEdit& ledger = Ledger();
    // A cell that can't be modified loads read-only, so the ledger ignores typed characters and
    // Delete.
    ledger.SetReadOnly(!Cell.CanModify());
    ledger.Load(value, style);
}

// As typed input: one step of the edit history.
void TGdCurrencyEdit::Save(TGdCell& Cell)
{
    TGdCustomCurrencyEdit& ledger = Ledger();
    // An unmodified amount saves nothing, so opening and leaving the editor adds no history step.
    if (!ledger.Modified()) return;
    const double value = ledger.Value();
    // The grid records the general text as what was typed, while the callback stores the double
    // itself, not a re-parse of that text.
    GetGrid().InputCellValue(Cell, Edit().GetText(), {}, [&Cell, value] { Cell.SetAsFloat(value); });
}

void TGdCurrencyEdit::EditKeyDown(TVirtualKey& Key, TShiftState Shift)
{
    // A key the grid rejects is consumed here and never reaches the ledger.
    if (!GridKeyDown(Key, Shift)) {
        Key = 0;
        return;
    }
    // These keys go on to the grid, so the grid, not the ledger, acts on them.
    if (Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE) PassToGrid(Key, Shift);
}

void TGdCurrencyEdit::EditKeyPress(char16_t& Key) { GridKeyPress(Key, false); }
