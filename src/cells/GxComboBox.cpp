/*
 * Implements the combo editor around a combo control made by the grid's host window. Perform
 * routes attach, load and save messages, where WParam names the cell or, when null, the attached
 * cell is used. Loading looks up the cell's text among the items, optionally appending its trimmed
 * form; saving enters the combo's text into the grid. A choice from the list saves only while the
 * in-place editor is hosting this control.
 */
#include "cells/GxComboBox.h"

#include "cells/GdCellItems.h"
#include "grid/GXGrid.h"
#include "grid/input/GdEditor.h"

#include <stdexcept>

namespace {

WideStringView Trimmed(WideStringView Text)
{
    while (!Text.empty() && Text.front() <= u' ') Text.remove_prefix(1);
    while (!Text.empty() && Text.back() <= u' ') Text.remove_suffix(1);
    return Text;
}

std::unique_ptr<IGdComboControl> MakeCombo(TGdCustomGrid& Grid)
{
    // Without a host window no combo can be made, so construction throws std::logic_error.
    if (!Grid.Host()) throw std::logic_error("a combo editor needs the grid's window");
    return Grid.Host()->CreateComboBox();
}

} // namespace

TGxComboBox::TGxComboBox(TGdCustomGrid& Grid) : TGdEditorControl(Grid, MakeCombo(Grid))
{
    // The handler captures this; the destructor clears it, so the combo cannot call into a
    // destroyed editor.
    Combo().OnSelect = [this](int) { ItemChosen(); };
}

TGxComboBox::~TGxComboBox() { Combo().OnSelect = nullptr; }

std::intptr_t TGxComboBox::Perform(unsigned Message, std::intptr_t WParam, std::intptr_t)
{
    const TGdCell* cell = reinterpret_cast<TGdCell*>(WParam);
    switch (Message) {
    case CM_ATTACHCELL: SetCell(reinterpret_cast<TGdCell*>(WParam)); break;
    case CM_LOADCELL:
        // A null WParam falls back to the attached cell; with neither, nothing is loaded.
        if (const TGdCell* target = cell ? cell : GetCell()) Load(*target);
        break;
    case CM_SAVECELL:
        if (const TGdCell* target = cell ? cell : GetCell()) Save(*target);
        break;
    default: break;
    }
    return 0;
}

void TGxComboBox::Load(const TGdCell& Cell)
{
    IGdComboControl& combo = Combo();
    const WideString text = Cell.GetText();
    if (!FAutoAddNewText) {
        // Without auto-add, a text missing from the items still shows as the combo's text.
        combo.SetItemIndex(IndexOfText(combo.GetItems(), text));
        combo.SetText(text);
        return;
    }
    const WideStringView trimmed = Trimmed(text);
    // The lookup uses the trimmed text, so " Red " can match the item "Red".
    int index = IndexOfText(combo.GetItems(), trimmed);
    if (index < 0 && !trimmed.empty()) {
        std::vector<WideString> items = combo.GetItems();
        items.emplace_back(trimmed);
        combo.SetItems(items);
        // The added item is last, so its index is the new size minus one.
        index = static_cast<int>(items.size()) - 1;
    }
    combo.SetItemIndex(index);
    // Only blank text stays unmatched here; the combo's text is cleared.
    if (index < 0) combo.SetText({});
}

// As typed input: one step of the edit history.
void TGxComboBox::Save(const TGdCell& Cell) { GetGrid().EnterCellText(Cell.GetCol(), Cell.GetRow(), Combo().GetText()); }

// Hosted by the editor, a chosen item is saved into the cell at once.
void TGxComboBox::ItemChosen()
{
    TGdEditor& editor = GetGrid().GetInplaceEditor();
    // Saves only when a cell is attached and this control is the one the editor hosts.
    if (GetCell() && &editor.GetControl() == this) editor.SaveNow();
}

bool TGxComboBox::ToggleList(TVirtualKey Key, TShiftState Shift)
{
    // Only Alt together with Up or Down toggles; anything else is left to the caller.
    if ((Key != VK_UP && Key != VK_DOWN) || !Shift.Contains(ssAlt)) return false;
    Combo().SetDroppedDown(!Combo().IsDroppedDown());
    return true;
}

void TGxComboBox::KeyDown(TVirtualKey& Key, TShiftState Shift)
{
    if (ToggleList(Key, Shift)) Key = 0;
}

// A press on the arrow (as wide as a scroll bar) opens or closes the list; elsewhere it focuses
// the text.
void TGxComboBox::MouseDown(TMouseButton Button, TShiftState, int X, int)
{
    if (Button != TMouseButton::mbLeft) return;
    // Without a host the arrow width is 0, so a press inside the control focuses the text.
    const int arrow = GetGrid().Host() ? GetGrid().Host()->SystemMetric(TGdSystemMetric::smCxVScroll) : 0;
    if (X >= Edit().GetBounds().Width() - arrow)
        Combo().SetDroppedDown(!Combo().IsDroppedDown());
    else
        Edit().SetFocus();
}

void TGxComboBox::EditKeyDown(TVirtualKey& Key, TShiftState Shift)
{
    if (ToggleList(Key, Shift)) {
        Key = 0;
        return;
    }
    // While the list is open, every key stays with the combo.
    if (Combo().IsDroppedDown()) return;
    // A key is passed to the grid only when GridKeyDown and LeavesText both return true.
    if (GridKeyDown(Key, Shift) && LeavesText(Key, false)) PassToGrid(Key, Shift);
}

void TGxComboBox::EditKeyPress(char16_t& Key)
{
    if (!Combo().IsDroppedDown()) GridKeyPress(Key, false);
}
