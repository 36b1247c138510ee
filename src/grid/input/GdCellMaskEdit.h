#pragma once

#include "grid/input/GdEditorControl.h"

#include <memory>

// The grid's default in-place edit control: a toolkit edit box in the grid's window. It
// aligns like its cell, shows several lines for wrapped cells, grows over the neighbouring
// columns as the text gets longer, and hands navigation keys back to the grid only when the
// caret stands at the edge of the text.
class TGdCellMaskEdit final : public TGdEditorControl {
public:
    TGdCellMaskEdit(TGdCustomGrid& Grid, std::unique_ptr<IGdTextControl> Edit);

    // Attaching (0 detaches, clearing the text), loading and saving.
    std::intptr_t Perform(unsigned Message, std::intptr_t WParam, std::intptr_t LParam) override;

    TGdTextAlign GetAlignment() const { return FAlignment; }
    bool IsMultiLine() const { return FMultiLine; }
    bool IsFormula() const { return FFormula; }
    // Grows the control over the next columns (single line) or rows (several lines) until the
    // text fits; it never shrinks while editing.
    void FitToText() override;

private:
    void Attach(TGdCell* Cell);
    void Load(TGdCell& Cell);
    void Save(TGdCell& Cell);
    void SetModes(bool Formula, bool MultiLine);
    void SwitchToMultiLine();
    void EditKeyDown(TVirtualKey& Key, TShiftState Shift) override;
    void EditKeyPress(char16_t& Key) override { GridKeyPress(Key, FMultiLine); }
    void TextChanged() override;
    void FitWidth();
    void FitHeight();

    TGdTextAlign FAlignment = TGdTextAlign::taLeft;
    bool FMultiLine = false;
    bool FFormula = false;
    bool FLoading = false;
};
