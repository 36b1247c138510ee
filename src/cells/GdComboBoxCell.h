#pragma once

#include "cells/GdButtonCells.h"
#include "cells/GdCellItems.h"
#include "cells/GdItemCompletion.h"
#include "core/GdVariant.h"
#include "platform/GdChildControls.h"

#include <memory>

// A combo box: a text (typed when AllowInput holds) with a list of items that drops down under
// the cell on a press of its button, or on Enter after the cell was entered. The list is a
// pop-up that never takes the focus; while it is open the grid hands the keys to the cell: Up
// and Down move through the items and take them, Enter closes taking the highlighted item,
// Escape closes without taking; a click on an item takes it, a click outside, cancel mode, the
// grid's focus loss or leaving the cell close it without taking. Whatever the list changed is one
// step of the edit history, recorded when it closes. Typing completes to the first item that
// starts with the typed text.
class TGdComboBoxCell : public TGdBaseBtnCell {
public:
    static constexpr const char* ClassName = "TGdComboBoxCell";
    using TGdBaseBtnCell::TGdBaseBtnCell;
    ~TGdComboBoxCell() override;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdComboBoxCell>(); }
    TGdCellType GetCellType() const override { return cellComboBox; }

    int GetItemCount() const override { return FItems.Count(); }
    WideString GetItem(int Index) const override { return FItems.Get(Index); }
    void SetItem(int Index, WideStringView Text) override
    {
        FItems.Set(Index, Text);
        FCompletion.Reset();
    }
    void InsertItem(int Index, WideStringView Text) override
    {
        FItems.Insert(Index, Text);
        FCompletion.Reset();
    }
    int AddItem(WideStringView Text) override
    {
        FCompletion.Reset();
        return FItems.Add(Text);
    }
    void ClearItems() override
    {
        FItems.Clear();
        FCompletion.Reset();
    }
    TGdCellSettings GetSettings() const override;
    void ApplySettings(const TGdCellSettings& Settings) override;

    bool GetAllowInput() const { return FAllowInput; }
    void SetAllowInput(bool Value) { FAllowInput = Value; }
    int GetItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Index) { FItemIndex = Index; }
    int GetDropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Count) { FDropDownCount = Count; }
    bool IsDroppedDown() const { return FDroppedDown; }
    // The open list, or nil.
    IGdListControl* List() const { return FDroppedDown ? FList.get() : nullptr; }

    // Opens the list (when the cell may be edited; with AllowInput the editor opens first).
    void DropDown();
    // Closes the list; Accept takes its highlighted item (nothing when none is), committing the
    // editor when it shows the cell.
    void CloseUp(bool Accept);
    // ItemIndex := Index, and the item's text (empty for an index outside the items) becomes the
    // editor's text while the editor shows the cell, else the cell's value. Only the index while
    // the grid loads.
    void SelectItem(int Index);

    void Clear(bool ViaCommand, bool ClearStyle) override;
    void EditorShown() override;
    bool EditorHidden(bool Commit) override;
    bool WantSpecialKey(TVirtualKey Key) const override;
    void KeyDown(TVirtualKey& Key, TShiftState Shift) override;
    bool MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void ButtonClick() override;
    void CancelMode() override;
    void DoEnter() override { FEntered = true; }
    void DoExit() override;
    void EditorKeyDown(TVirtualKey& Key, TShiftState Shift) override;
    // Scrolls the open list by the window's wheel lines per step.
    bool MouseWheel(int Delta) override;
    void EditorChar(char16_t Key) override;

protected:
    // The items offered: the cell's own, else its column's.
    const std::vector<WideString>& OfferedItems() const;

private:
    TGdComboSettings DefaultSettings() const { return {GetCellType() != cellDropDownList, -1, 8}; }
    void ShowList();
    // Up/Down and Enter/Escape while the list is open; whether the key was the list's.
    bool ListKey(TVirtualKey Key);
    void StepItem(int Delta);
    WideString ItemText(int Index) const;
    bool EditorShowsCell() const;
    // Records what the list session changed as one step.
    void RecordSession();

    TGdCellItems FItems;
    TGdItemCompletion FCompletion;
    std::unique_ptr<IGdListControl> FList;
    TGdVariant FValueBefore;         // the value when the list opened
    bool FAllowInput = true;
    bool FEntered = false;
    bool FDroppedDown = false;
    int FItemIndex = -1;
    int FDropDownCount = 8;
};

// A combo box whose text comes only from its list: every way of starting to edit opens the list,
// and clearing through the commands (Delete) leaves it unchanged.
class TGdDropDownListCell : public TGdComboBoxCell {
public:
    static constexpr const char* ClassName = "TGdDropDownListCell";
    TGdDropDownListCell(TGxGridRow& Row, int Col) : TGdComboBoxCell(Row, Col) { SetAllowInput(false); }
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdDropDownListCell>(); }
    TGdCellType GetCellType() const override { return cellDropDownList; }
    void EditorShown() override { DropDown(); }
    void Clear(bool ViaCommand, bool ClearStyle) override;
};
