// Picking a range on one sheet for a formula being typed on another.
#include "workbook/VelaSheetControl.h"

#include "formula/GdCalcReferences.h"
#include "grid/input/GdEditor.h"
#include "grid/input/GdEditorControl.h"
#include "platform/TextCodec.h"

bool TVelaSheetControl::IsPickingOn(const TVelaGridSheet& Sheet) const
{
    return FEditingSheet && FEditingSheet != &Sheet && &Sheet == FActiveSheet && FEditingSheet->IsEditing();
}

bool TVelaSheetControl::LeaveEditingSheet()
{
    TVelaGridSheet* leaving = FActiveSheet;
    if (!leaving || !leaving->IsEditing() || leaving == FEditingSheet) return true;
    if (leaving->GetInplaceEditor().CanPickReference()) {
        FEditingSheet = leaving;
        return true;
    }
    return leaving->HideEditor(true);
}

void TVelaSheetControl::SelectionChanged(TGdCustomGrid& Grid, const TRect& Range)
{
    if (&Grid != FActiveSheet || !IsPickingOn(*FActiveSheet)) return;
    TGdEditor& editor = FEditingSheet->GetInplaceEditor();
    if (!editor.CanPickReference()) return;
    editor.InsertReference(SheetReferencePrefix(FActiveSheet->GetCaption()) + Utf8ToWide(FActiveSheet->PickedRangeName(Range)));
}

// A formula that does not compile keeps its editor open, with the focus, to be mended.
void TVelaSheetControl::EndRangePicking()
{
    TVelaGridSheet* editing = FEditingSheet;
    if (!editing) return;
    SetActiveSheet(editing);
    if (editing->HideEditor(true))
        FocusActiveSheet();
    else if (editing->IsEditing())
        editing->GetInplaceEditor().GetControl().Edit().SetFocus();
}
