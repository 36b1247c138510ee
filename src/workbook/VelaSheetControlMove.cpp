// Moving a sheet from one workbook to another open in the same process.
#include "workbook/VelaSheetControl.h"

#include "cells/GdCellGlyphs.h"
#include "platform/GdError.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/GdSheetFormulas.h"

#include <limits>
#include <map>
#include <vector>

bool TVelaSheetControl::MoveSheetToControl(TVelaGridSheet& Sheet, TVelaSheetControl& Target)
{
    if (&Target == this || Sheet.FControl != this) return true;
    // References between the two workbooks name sheets by the manager's global indexes.
    if (&Target.FManager != &FManager) throw EGdError(u"只能把工作表移到同一程序中打开的工作簿");
    if (FEditingSheet) EndRangePicking();
    if (Sheet.IsEditing() && !Sheet.HideEditor(true)) return false;
    FHistory.RemoveCommandsOf(Sheet);
    MovePicturesOf(Sheet, Target);
    std::unique_ptr<TVelaGridSheet> moved = Detach(Sheet);

    Sheet.FControl = &Target;
    Sheet.FPictures = &Target.FPictures;
    Sheet.Formulas().MoveToWorkbook(Target.FGraph, Target.FEngine);
    Sheet.Formulas().SetPrompts(Target.FServices.Prompts);
    ApplySheetServices(Sheet, Target.FServices);
    SheetsRenumbered(); // what either engine looked up by sheet is stale
    Target.SheetsRenumbered();
    if (Target.SheetByName(Sheet.GetCaption())) Sheet.FCaption = Target.AutomaticName();
    Target.ApplyTabsetToSheet(Sheet);
    Sheet.SetVisualStyle(Target.FVisualStyle);
    Target.Attach(std::move(moved));
    return true;
}

// A picture cell whose value is a formula is left as it is: its number is what the formula says.
void TVelaSheetControl::MovePicturesOf(TVelaGridSheet& Sheet, TVelaSheetControl& Target)
{
    std::vector<TGdCell*> pictureCells;
    constexpr int all = std::numeric_limits<int>::max();
    Sheet.GetCellStore().ForEachIn(0, 0, all, all, [&](TGdCell& cell) {
        if (cell.GetCellType() == cellImageBox && !cell.IsFormula() && FPictures.Contains(CellIndexValue(&cell)))
            pictureCells.push_back(&cell);
    });
    std::map<int, int> renumbered; // number here -> number there, each picture added once
    for (TGdCell* cell : pictureCells) {
        const int number = CellIndexValue(cell);
        auto [entry, added] = renumbered.try_emplace(number, 0);
        if (added) {
            const TGdPicture* picture = FPictures.At(number);
            entry->second = Target.FPictures.Add(picture ? std::optional<TGdPicture>(*picture) : std::nullopt);
        }
        cell->SetAsInteger(entry->second);
    }
}
