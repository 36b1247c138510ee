#pragma once

#include "grid/input/GdEditorControl.h"

#include <vector>

// A combo box the in-place editor can host (a grid's OnGetCellEditor hands it out). Loading
// selects the cell's text among the items (with AutoAddNewText a text missing from them is added
// first); saving commits the combo's text as typed input, and choosing an item from the list saves
// at once. While the list is closed, navigation keys go to the grid as in the default edit control
// and characters pass the grid's editor handling; while it is open every key is the combo's.
// Alt+Up and Alt+Down, and a press on the arrow, open or close the list.
class TGxComboBox final : public TGdEditorControl {
public:
    // The combo is made in the grid's window (the grid needs one) and must go before the grid.
    explicit TGxComboBox(TGdCustomGrid& Grid);
    ~TGxComboBox() override;

    IGdComboControl& Combo() const { return static_cast<IGdComboControl&>(Edit()); }
    bool GetAutoAddNewText() const { return FAutoAddNewText; }
    void SetAutoAddNewText(bool Value) { FAutoAddNewText = Value; }
    const std::vector<WideString>& GetItems() const { return Combo().GetItems(); }
    void SetItems(const std::vector<WideString>& Items) { Combo().SetItems(Items); }

    std::intptr_t Perform(unsigned Message, std::intptr_t WParam, std::intptr_t LParam) override;
    // Keys and clicks handed on by a cell (positions in the combo's own coordinates).
    void KeyDown(TVirtualKey& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void EditKeyDown(TVirtualKey& Key, TShiftState Shift) override;
    void EditKeyPress(char16_t& Key) override;
    void Load(const TGdCell& Cell);
    void Save(const TGdCell& Cell);
    void ItemChosen();
    bool ToggleList(TVirtualKey Key, TShiftState Shift);

    bool FAutoAddNewText = false;
};
