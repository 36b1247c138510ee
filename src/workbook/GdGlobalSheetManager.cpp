/*
 * Keeps two lists of pointers it does not own, sheet controls and sheets, in the order they
 * registered. A sheet's global index is its place in the sheet list. Unregistering a sheet shifts
 * every later sheet down one and tells each control. Lookups are linear: by index with a bounds
 * check, by pointer with std::find, and by workbook file name ignoring letter case.
 */
#include "workbook/GdGlobalSheetManager.h"

#include "formula/GdTextCase.h"
#include "workbook/VelaSheetControl.h"

#include <algorithm>

bool SameSheetName(WideStringView A, WideStringView B)
{
    // Lengths are compared first, so names of different length fail without being uppercased.
    return A.size() == B.size() && UpperText(A) == UpperText(B);
}

void TGdGlobalSheetManager::RegisterControl(TVelaSheetControl& Control) { FControls.push_back(&Control); }

// std::erase removes every entry equal to the pointer, so a control registered twice goes
// entirely.
void TGdGlobalSheetManager::UnregisterControl(TVelaSheetControl& Control) { std::erase(FControls, &Control); }

void TGdGlobalSheetManager::RegisterSheet(TVelaGridSheet& Sheet) { FSheets.push_back(&Sheet); }

void TGdGlobalSheetManager::UnregisterSheet(TVelaGridSheet& Sheet)
{
    std::erase(FSheets, &Sheet);
    // Controls are told after the erase, so they see the new indexes: with sheets A, B, C at 0, 1,
    // 2, removing A leaves B at 0 and C at 1.
    for (TVelaSheetControl* control : FControls) control->SheetsRenumbered();
}

TVelaGridSheet* TGdGlobalSheetManager::SheetAt(int GlobalIndex) const
{
    if (GlobalIndex < 0 || static_cast<std::size_t>(GlobalIndex) >= FSheets.size()) return nullptr;
    return FSheets[static_cast<std::size_t>(GlobalIndex)];
}

int TGdGlobalSheetManager::IndexOf(const TVelaGridSheet& Sheet) const
{
    const auto found = std::find(FSheets.begin(), FSheets.end(), &Sheet);
    return found == FSheets.end() ? -1 : static_cast<int>(found - FSheets.begin());
}

TVelaSheetControl* TGdGlobalSheetManager::ControlByWorkbook(WideStringView Name) const
{
    if (Name.empty()) return nullptr;
    // The first match in registration order wins.
    for (TVelaSheetControl* control : FControls)
        if (SameSheetName(control->GetFileName(), Name)) return control;
    return nullptr;
}
