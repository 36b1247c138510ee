#pragma once

#include "platform/Geometry.h"
#include "platform/WideString.h"

#include <functional>
#include <map>
#include <memory>
#include <string_view>

class TGdCell;
class TGdCellMaskEdit;
class TGdCustomGrid;
class TGdEditorControl;

// The in-place editor of a grid: it takes a cell, places the cell's editor control (the grid's
// default edit control unless the cell type or OnGetCellEditor supplies another) over the cell's
// pixels, loads the cell into it and has it save back. While a formula is typed it also
// inserts the references of cells the user clicks (point mode) straight into the control.
class TGdEditor {
public:
    explicit TGdEditor(TGdCustomGrid& Grid);
    ~TGdEditor();
    TGdEditor(const TGdEditor&) = delete;
    TGdEditor& operator=(const TGdEditor&) = delete;

    // Starts editing Cell: a cell still being edited is committed first; then the cell's control
    // takes the cell's colour and font, is placed over the cell, loaded, shown and focused, and the
    // grid is editing. Nothing happens without a window.
    void Edit(TGdCell& Cell);
    // Ends editing. With Commit, OnCompleteEdit may refuse the text and saving may fail: the
    // editor then stays open with the typed text and false is returned.
    bool Hide(bool Commit);
    TGdCell* GetCell() const { return FCell; }
    bool IsEditing() const { return FCell != nullptr; }

    // The hosted control: the one editing, else the default one.
    TGdEditorControl& GetControl();
    // The grid's default edit control, made in the grid's window on first use.
    TGdCellMaskEdit& GetDefaultControl();
    // The control a cell type hosts for all its cells in this grid (keyed by the type's name),
    // made by Make on first use and kept as long as the grid.
    TGdEditorControl& SharedControl(std::string_view Kind, const std::function<std::unique_ptr<TGdEditorControl>()>& Make);
    // Saves the control's text into the cell at once, editing going on (a hosted combo box does
    // so when an item is chosen); false when OnCompleteEdit refused it or saving failed.
    bool SaveNow();
    WideString GetText() const;
    void SetText(const WideString& Text);
    // The pixel rectangle the editor covers (grown by long texts).
    TRect GetBounds() const;
    void SetBounds(const TRect& Bounds);
    // Places the editor over its cell again after scrolling or a size change; a cell out of view
    // hides the control (editing goes on) and the grid keeps the focus.
    void UpdatePosition();

    // Point mode: whether a click on a cell should insert its reference instead of ending
    // editing (a formula is typed and the caret stands after an operator, "=", or a selection).
    bool CanPickReference() const;
    bool IsPointMode() const { return FPointMode; }
    // Inserts a cell or range name at the caret; a name inserted just before and still at the
    // caret is replaced, so that dragging or clicking again picks another reference.
    void InsertReference(const WideString& Name);
    // The caret moved away from the last inserted reference: point mode ends.
    void RefreshPointMode();
    // Outlines the ranges the formula being typed refers to (none for other texts).
    void HighlightReferences();
    // The cell is going away: editing ends without saving.
    void CellDestroying(const TGdCell& Cell);
    // A hosted control is going away: editing with it ends without saving.
    void ControlDestroying(const TGdEditorControl& Control);

private:
    TRect CellBounds(const TGdCell& Cell) const;
    bool CellInView(const TGdCell& Cell) const;
    void Detach();
    bool Save();

    TGdCustomGrid& FGrid;
    std::unique_ptr<TGdCellMaskEdit> FControl;
    std::map<std::string_view, std::unique_ptr<TGdEditorControl>> FSharedControls;
    TGdEditorControl* FActive = nullptr; // the control hosted for the cell being edited
    TGdCell* FCell = nullptr;
    bool FHiding = false;   // guards against re-entrant hiding
    bool FPointMode = false;
    int FPointCaret = -1;   // the caret after the last inserted reference
    int FPointStart = -1;   // where that reference starts
};
