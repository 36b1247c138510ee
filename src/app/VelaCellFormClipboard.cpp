// The main window's clipboard commands and format painter, on the sheets' own copy and paste.
#include "app/VelaCellForm.h"

#include "grid/GdGridClipboard.h"
#include "platform/GdClipboard.h"
#include "workbook/VelaSheetControl.h"

TRect TVelaCellForm::SelectedRect() const { return FCurrentSheet->GetSelection().GetInclusiveRect(); }

// The selection reference is taken before the step. The paste and the row-height fit run in one
// AsOneStep call, so they form one step.
void TVelaCellForm::PasteSelection()
{
    // An empty clipboard pastes nothing: no step, no unsaved change.
    if (!FServices.Clipboard || FServices.Clipboard->Formats().empty()) return;
    TGdGridSelection& selection = FCurrentSheet->GetSelection();
    AsOneStep(u"粘贴", [&] {
        FCurrentSheet->DoPaste(SelectedRect());
        selection.AutoFitRowHeights();
    });
}

// The brush is armed only while the clipboard's own data is the same object that ToggleStyleBrush
// stored, compared as pointers through the weak reference. The data must also be grid copy data
// that still has a grid. Any later copy that replaces the clipboard data disarms the brush.
const TGdGridCopyData* TVelaCellForm::StyleBrushCopy() const
{
    const std::shared_ptr<IGdClipboardData> own = FServices.Clipboard ? FServices.Clipboard->OwnData() : nullptr;
    if (!own || own != FStyleBrushCopy.lock()) return nullptr;
    const auto* copy = dynamic_cast<const TGdGridCopyData*>(own.get());
    return copy && copy->GetGrid() ? copy : nullptr;
}

void TVelaCellForm::CancelStyleBrush()
{
    if (const TGdGridCopyData* copy = StyleBrushCopy()) copy->GetGrid()->DropCopy();
    // Changed runs even when no brush was armed.
    Changed();
}

void TVelaCellForm::ToggleStyleBrush()
{
    if (StyleBrushCopy()) {
        CancelStyleBrush();
        return;
    }
    if (!FServices.Clipboard) return;
    // The clipboard data is compared before and after the copy, so the brush arms only when DoCopy
    // actually replaced it.
    const std::shared_ptr<IGdClipboardData> before = FServices.Clipboard->OwnData();
    FCurrentSheet->DoCopy(SelectedRect());
    const std::shared_ptr<IGdClipboardData> copied = FServices.Clipboard->OwnData();
    // A copy the sheet refused arms nothing.
    FStyleBrushCopy = copied != before ? copied : nullptr;
}

// One-shot use of the brush. Only styles are pasted into the selection, together with a row-height
// fit, in one step. Then copy mode ends on the current sheet, the copy is dropped on its source
// grid, which may be a different sheet, and the weak reference is cleared so the brush button
// unchecks.
void TVelaCellForm::PaintStyleBrush()
{
    TGdCustomGrid& source = *StyleBrushCopy()->GetGrid();
    TGdGridSelection& selection = FCurrentSheet->GetSelection();
    AsOneStep(u"格式刷", [&] {
        FCurrentSheet->PasteInto(SelectedRect(), pmStyleBrush);
        selection.AutoFitRowHeights();
    });
    FCurrentSheet->CancelCopyMode();
    source.DropCopy();
    FStyleBrushCopy.reset();
}
