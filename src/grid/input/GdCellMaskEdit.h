#pragma once

#include "platform/GdChildControls.h"
#include "platform/GdControl.h"

#include <cstdint>
#include <memory>

class TGdCell;
class TGdCustomGrid;

// The grid's default in-place edit control: a toolkit edit box in the grid's window that the
// editor talks to with three numbered messages (the cell travels as the first parameter). It
// aligns like its cell, shows several lines for wrapped cells, grows over the neighbouring
// columns as the text gets longer, and hands navigation keys back to the grid only when the
// caret stands at the edge of the text.
class TGdCellMaskEdit final : public TGdControl {
public:
    // The editor protocol.
    static constexpr unsigned CM_ATTACHCELL = 2905; // attach the cell (0 detaches, clearing the text)
    static constexpr unsigned CM_LOADCELL = 2899;   // load from the cell (0: the attached one)
    static constexpr unsigned CM_SAVECELL = 2900;   // save into the cell (0: the attached one)

    TGdCellMaskEdit(TGdCustomGrid& Grid, std::unique_ptr<IGdTextControl> Edit);
    ~TGdCellMaskEdit() override;

    std::intptr_t Perform(unsigned Message, std::intptr_t WParam, std::intptr_t LParam) override;
    static std::intptr_t CellParam(TGdCell* Cell) { return reinterpret_cast<std::intptr_t>(Cell); }

    IGdTextControl& Edit() const { return *FEdit; }
    TGdCell* GetCell() const { return FCell; }
    TGdTextAlign GetAlignment() const { return FAlignment; }
    bool IsMultiLine() const { return FMultiLine; }
    bool IsFormula() const { return FFormula; }
    // Grows the control over the next columns (single line) or rows (several lines) until the
    // text fits; it never shrinks while editing.
    void FitToText();

private:
    void Attach(TGdCell* Cell);
    void Load(TGdCell& Cell);
    void Save(TGdCell& Cell);
    void SetModes(bool Formula, bool MultiLine);
    void SwitchToMultiLine();
    void EditKeyDown(TVirtualKey& Key, TShiftState Shift);
    void EditKeyPress(char16_t& Key);
    void EditKeyUp(TVirtualKey& Key, TShiftState Shift);
    void TextChanged();
    // Whether a key at the caret should leave the text for the grid.
    bool AtStart() const;
    bool AtEnd() const;
    void FitWidth();
    void FitHeight();

    TGdCustomGrid& FGrid;
    std::unique_ptr<IGdTextControl> FEdit;
    TGdCell* FCell = nullptr;
    TGdTextAlign FAlignment = TGdTextAlign::taLeft;
    bool FMultiLine = false;
    bool FFormula = false;
    bool FLoading = false;
};
