/*
 * Runs the grid's in-place editing session: Edit picks the cell's control, then attaches, places,
 * loads and focuses it; Hide commits through Save, and Detach then parks the control and returns
 * the grid to idle. FCell and FActive are set together in Edit and cleared together in Detach, so
 * methods that test FCell may then use FActive. FHiding keeps Hide and SaveNow from re-entering
 * Save while callbacks or the control run. Point mode keeps the span of the last inserted
 * reference, from FPointStart to FPointCaret, so that a new pick replaces it. HighlightReferences
 * recomputes the formula's outlined ranges when editing starts or ends and when the text changes.
 */
#include "grid/input/GdEditor.h"

#include "grid/GXGrid.h"
#include "grid/input/GdCellMaskEdit.h"
#include "grid/input/GdEditorControl.h"
#include "grid/model/GdUnion.h"
#include "platform/GdError.h"
#include "platform/GdPrompts.h"
#include "platform/TextCodec.h"

#include <stdexcept>

namespace {

// The characters after which a formula expects an operand, so that a click picks a reference.
bool IsOperatorChar(char16_t C)
{
    switch (C) {
    case u'&': case u'(': case u')': case u'*': case u'+': case u',': case u'-': case u'/': case u'^': return true;
    default: return false;
    }
}

// Drops every character at or below the space code from both ends, so tabs and line breaks count
// as spaces; a text of only such characters gives an empty view.
WideStringView TrimSpaces(WideStringView Text)
{
    while (!Text.empty() && Text.front() <= u' ') Text.remove_prefix(1);
    while (!Text.empty() && Text.back() <= u' ') Text.remove_suffix(1);
    return Text;
}

} // namespace

TGdEditor::TGdEditor(TGdCustomGrid& Grid) : FGrid(Grid) {}

TGdEditor::~TGdEditor() = default;

TGdEditorControl& TGdEditor::GetControl() { return FActive ? *FActive : GetDefaultControl(); }

TGdCellMaskEdit& TGdEditor::GetDefaultControl()
{
    // The edit box can only be made by the host window, so a grid without one throws instead of
    // returning a control.
    if (!FControl) {
        if (!FGrid.Host()) throw std::logic_error("the in-place editor needs the grid's window");
        FControl = std::make_unique<TGdCellMaskEdit>(FGrid, FGrid.Host()->CreateEdit(false));
    }
    return *FControl;
}

TGdEditorControl& TGdEditor::SharedControl(std::string_view Kind, const std::function<std::unique_ptr<TGdEditorControl>()>& Make)
{
    // operator[] inserts an empty slot for a new Kind, which Make then fills; the map keeps the
    // string_view, so Kind's characters must outlive the editor.
    std::unique_ptr<TGdEditorControl>& control = FSharedControls[Kind];
    if (!control) control = Make();
    return *control;
}

TRect TGdEditor::CellBounds(const TGdCell& Cell) const
{
    TRect cells{Cell.GetCol(), Cell.GetRow(), Cell.GetCol(), Cell.GetRow()};
    // Merge rectangles are exclusive on Right and Bottom, so a merge over columns 2 to 3 and rows
    // 5 to 6 (Rect 2,5,4,7) becomes the inclusive 2,5,3,6 that CellRectToPixels takes.
    if (const TUnion* merge = Cell.GetUnion()) {
        const TRect& r = merge->GetRect();
        cells = {r.Left, r.Top, r.Right - 1, r.Bottom - 1};
    }
    const TRect pixels = FGrid.CellRectToPixels(cells);
    // Inside the cell's left and top grid lines, narrowed by the cell type (to keep its button).
    TRect bounds{pixels.Left + 1, pixels.Top + 1, pixels.Right, pixels.Bottom};
    Cell.AdjustEditorRect(bounds);
    return bounds;
}

// Columns scrolled out of the view lie at negative offsets under the frozen part.
bool TGdEditor::CellInView(const TGdCell& Cell) const
{
    // A column is shown when it is frozen or lies at or after the first scrolled column; with view
    // lock column 2 and left column 5, columns 2 to 4 are hidden.
    const bool colShown = Cell.GetCol() < FGrid.GetViewLockCol() || Cell.GetCol() >= FGrid.GetLeftCol();
    const bool rowShown = Cell.GetRow() < FGrid.GetViewLockRow() || Cell.GetRow() >= FGrid.GetTopRow();
    const TSize size = FGrid.ViewSize();
    const TRect bounds = CellBounds(Cell);
    // Only the left and top edges are checked against the view size, so a cell that starts inside
    // the view counts as in view even when it runs past it.
    return colShown && rowShown && bounds.Left < size.cx && bounds.Top < size.cy;
}

void TGdEditor::Edit(TGdCell& Cell)
{
    // Editing the same cell again does nothing, and without a host window there is no edit box to
    // show.
    if (!FGrid.Host() || FCell == &Cell) return;
    // A different cell still in edit is committed first; if that commit is refused, the new cell
    // is not opened and the old one stays in edit.
    if (FCell && !Hide(true)) return;
    TGdEditorControl* chosen = Cell.GetEditorControl();
    if (!chosen) return;
    TGdEditorControl& control = *chosen;
    FActive = &control;
    IGdTextControl& edit = control.Edit();
    edit.SetColor(Cell.GetColor());
    TGdFont font = Cell.GetFont();
    // The zoom scales the font through its pixels per inch: at zoom 150 and 96 screen pixels per
    // inch, MulDiv gives 144.
    font.SetPixelsPerInch(MulDiv(ScreenPixelsPerInch, FGrid.GetZoom(), 100));
    edit.SetFont(font);
    // Set before HighlightReferences below, which reads the text only while FCell is non-null.
    FCell = &Cell;
    FPointMode = false;
    // The cell reaches the control through WParam; loading then passes 0, so the control uses the
    // cell it was just attached to.
    control.Perform(TGdEditorControl::CM_ATTACHCELL, TGdEditorControl::CellParam(&Cell), 0);
    // The bounds are set between attaching and loading, so the fitting done during loading
    // measures from the cell's own rectangle.
    edit.SetBounds(CellBounds(Cell));
    control.Perform(TGdEditorControl::CM_LOADCELL, 0, 0);
    HighlightReferences();
    if (FGrid.OnEditorLoadCell) FGrid.OnEditorLoadCell(FGrid, {Cell.GetCol(), Cell.GetRow()}, control);
    FGrid.SetGridState(gsEditing);
    // A cell out of view still enters editing, but its control stays hidden and unfocused until
    // UpdatePosition finds it in view.
    const bool inView = CellInView(Cell);
    edit.SetVisible(inView);
    if (inView) edit.SetFocus();
    if (FGrid.OnShowEditor) FGrid.OnShowEditor(FGrid);
}

bool TGdEditor::Hide(bool Commit)
{
    if (!FCell) return true;
    // A Hide reached while another one is running refuses, so callbacks fired during saving cannot
    // detach the editor under it.
    if (FHiding) return false;
    FHiding = true;
    // A refused or failed commit leaves the cell attached and the typed text in place.
    if (Commit && !Save()) {
        FHiding = false;
        return false;
    }
    Detach();
    if (FGrid.OnHideEditor) FGrid.OnHideEditor(FGrid);
    if (FGrid.Host()) FGrid.Host()->SetFocus();
    FHiding = false;
    return true;
}

// OnCompleteEdit may refuse the text; a failing save is shown through the grid's prompts.
bool TGdEditor::Save()
{
    const TGdCellCoord coord{FCell->GetCol(), FCell->GetRow()};
    const WideString text = GetText();
    bool allow = true;
    // The wide-text handler wins when both handlers are set; the other one gets the text converted
    // to UTF-8.
    if (FGrid.OnCompleteEditW)
        FGrid.OnCompleteEditW(FGrid, coord, text, allow);
    else if (FGrid.OnCompleteEdit)
        FGrid.OnCompleteEdit(FGrid, coord, WideToUtf8(text), allow);
    if (!allow) return false;
    try {
        // Only an EGdError from saving becomes a prompt and a false result; without prompts it is
        // just false.
        FActive->Perform(TGdEditorControl::CM_SAVECELL, 0, 0);
    } catch (const EGdError& error) {
        if (IGdPrompts* prompts = FGrid.GetPrompts()) prompts->ShowError(error.Message());
        return false;
    }
    if (FGrid.OnEditorSaveCell) FGrid.OnEditorSaveCell(FGrid, coord, *FActive);
    return true;
}

bool TGdEditor::SaveNow()
{
    // Refuses while a Hide is running, so one commit cannot save twice.
    if (!FCell || FHiding) return false;
    FHiding = true;
    const bool saved = Save();
    FHiding = false;
    return saved;
}

// Parked off-screen and emptied; the grid is idle again. The grid takes the focus before the
// control hides, so that the focus never passes through another window.
void TGdEditor::Detach()
{
    IGdTextControl& edit = FActive->Edit();
    if (edit.Focused() && FGrid.Host() && !FGrid.IsDestroying()) FGrid.Host()->SetFocus();
    edit.SetVisible(false);
    edit.SetBounds({-100, -100, -90, -90});
    // A zero WParam detaches the control from its cell; the default control then clears its text.
    FActive->Perform(TGdEditorControl::CM_ATTACHCELL, 0, 0);
    FActive = nullptr;
    FCell = nullptr;
    FPointMode = false;
    HighlightReferences();
    // Only an editing state is reset; any other grid state is left as it is.
    if (FGrid.GetGridState() == gsEditing) FGrid.SetGridState(gsIdle);
}

void TGdEditor::CellDestroying(const TGdCell& Cell)
{
    // Ends without saving and without OnHideEditor, unlike ControlDestroying, which still runs it.
    if (FCell != &Cell) return;
    Detach();
}

void TGdEditor::ControlDestroying(const TGdEditorControl& Control)
{
    if (FActive != &Control) return;
    Detach();
    if (FGrid.OnHideEditor) FGrid.OnHideEditor(FGrid);
}

WideString TGdEditor::GetText() const { return FCell ? FActive->Edit().GetText() : WideString(); }

void TGdEditor::SetText(const WideString& Text)
{
    if (FCell) FActive->Edit().SetText(Text);
}

TRect TGdEditor::GetBounds() const { return FCell ? FActive->Edit().GetBounds() : TRect{}; }

void TGdEditor::SetBounds(const TRect& Bounds)
{
    if (FCell) FActive->Edit().SetBounds(Bounds);
}

void TGdEditor::UpdatePosition()
{
    if (!FCell) return;
    IGdTextControl& edit = FActive->Edit();
    // Out of view, the control hides but FCell stays set, so a later call that finds the cell in
    // view shows it again.
    if (!CellInView(*FCell)) {
        const bool hadFocus = edit.Focused();
        edit.SetVisible(false);
        // The focus returns to the grid only when the hidden edit box held it.
        if (hadFocus && FGrid.Host()) FGrid.Host()->SetFocus();
        return;
    }
    // Resetting to the cell's bounds before refitting lets a long text grow again from the new
    // position.
    edit.SetBounds(CellBounds(*FCell));
    FActive->FitToText();
    if (!edit.IsVisible()) edit.SetVisible(true);
}

bool TGdEditor::CanPickReference() const
{
    if (!FCell) return false;
    const IGdTextControl& edit = FActive->Edit();
    const WideString text = edit.GetText();
    const WideStringView trimmed = TrimSpaces(text);
    // Picking needs a formula, so the first character that is not a space must be '='.
    if (trimmed.empty() || trimmed.front() != u'=') return false;
    const int caret = edit.GetSelStart();
    // A selection is always replaced by a picked reference.
    if (edit.GetSelLength() > 0) return true;
    // A caret still right after the last inserted reference lets a new pick replace that
    // reference.
    if (FPointMode && caret == FPointCaret) return true;
    // Otherwise the trimmed text before the caret must be just '=' or end in an operator: for
    // '=A1+ ' it is '=A1+', so a pick is allowed, while for '=A1' it is not.
    const WideStringView before = TrimSpaces(WideStringView(text).substr(0, static_cast<std::size_t>(caret)));
    return before == u"=" || (!before.empty() && IsOperatorChar(before.back()));
}

void TGdEditor::InsertReference(const WideString& Name)
{
    if (!FCell) return;
    IGdTextControl& edit = FActive->Edit();
    // The caret still stands after the previous reference, so that reference is selected for
    // InsertText to replace: start 5 and caret 7 select 2 characters.
    if (FPointMode && edit.GetSelLength() == 0 && edit.GetSelStart() == FPointCaret)
        edit.SetSelection(FPointStart, FPointCaret - FPointStart);
    // The start is read before inserting and the caret after it, so the pair spans the new name.
    FPointStart = edit.GetSelStart();
    edit.InsertText(Name);
    FPointMode = true;
    FPointCaret = edit.GetSelStart();
}

void TGdEditor::HighlightReferences()
{
    std::vector<TRect> ranges;
    const WideString text = GetText();
    const IGdGridFormulaHost* host = FGrid.GetFormulaHost();
    // Outlines come only for a formula being edited, with a formula host and the formula option
    // set; the text after '=' goes to the host, and in every other case the empty list clears the
    // outlines.
    if (FCell && host && !text.empty() && text.front() == u'=' && FGrid.GetOptionsEx().Contains(goxSupportFormula))
        ranges = host->FormulaReferences(WideStringView(text).substr(1), *FCell);
    FGrid.SetReferenceOutlines(ReferenceOutlinesInTurn(ranges));
}

void TGdEditor::RefreshPointMode()
{
    if (!FPointMode || !FCell) return;
    const IGdTextControl& edit = FActive->Edit();
    // A selection, or a caret away from the end of the inserted reference, ends point mode until
    // the next insert.
    if (edit.GetSelLength() != 0 || edit.GetSelStart() != FPointCaret) FPointMode = false;
}
