#pragma once

#include "platform/GdChildControls.h"
#include "platform/GdControl.h"

#include <cstdint>
#include <memory>

class TGdCell;
class TGdCustomGrid;

// A control the in-place editor can host: it answers the editor's three numbered messages (the
// cell travels as the first parameter) and shows a toolkit box the user types into, which gives
// the editor bounds, visibility, focus, font, colour and the text it commits, reports and mirrors.
// The grid's editor handling of keys, characters and text changes is shared here, so that every
// hosted control passes the same events to the grid and to the cell it edits.
class TGdEditorControl : public TGdControl {
public:
    static constexpr unsigned CM_ATTACHCELL = 2905; // attach the cell (0 detaches)
    static constexpr unsigned CM_LOADCELL = 2899;   // load from the cell (0: the attached one)
    static constexpr unsigned CM_SAVECELL = 2900;   // save into the cell (0: the attached one)
    static std::intptr_t CellParam(TGdCell* Cell) { return reinterpret_cast<std::intptr_t>(Cell); }

    ~TGdEditorControl() override;

    IGdTextControl& Edit() const { return *FEdit; }
    // Grows the control until its text fits; by default it keeps the cell's bounds.
    virtual void FitToText() {}
    TGdCell* GetCell() const { return FCell; }
    TGdCustomGrid& GetGrid() const { return FGrid; }

protected:
    // Owns the box and wires its events to the handlers below (the destructor unwires them).
    TGdEditorControl(TGdCustomGrid& Grid, std::unique_ptr<IGdTextControl> Edit);
    void SetCell(TGdCell* Cell) { FCell = Cell; }

    virtual void EditKeyDown(TVirtualKey& Key, TShiftState Shift) = 0;
    virtual void EditKeyPress(char16_t& Key) = 0;
    virtual void TextChanged() { GridTextChanged(); }

    // The grid's OnEditKeyDown, then the cell's EditorKeyDown; false when either consumed the key.
    bool GridKeyDown(TVirtualKey& Key, TShiftState Shift);
    // Whether a navigation key leaves the text for the grid, the caret standing at the edge it
    // points past (Alt+Enter is the caller's).
    bool LeavesText(TVirtualKey Key, bool MultiLine) const;
    // Hands a key to the grid's key handling and consumes it.
    void PassToGrid(TVirtualKey& Key, TShiftState Shift);
    // The grid's OnEditKeyPress, the cell's EditorKeyPress and OnCanEditAcceptKey (a refused
    // character beeps); characters the cell cannot take, Tab, Escape and (single-line) Enter are
    // dropped.
    void GridKeyPress(char16_t& Key, bool MultiLine);
    // The references of a formula being typed are outlined again and OnEditChange fires.
    void GridTextChanged();

private:
    void EditKeyUp(TVirtualKey& Key, TShiftState Shift);
    void EditExit();
    bool AtStart() const;
    bool AtEnd() const;

    TGdCustomGrid& FGrid;
    std::unique_ptr<IGdTextControl> FEdit;
    TGdCell* FCell = nullptr;
};
