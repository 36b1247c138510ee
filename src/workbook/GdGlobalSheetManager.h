#pragma once

#include "platform/WideString.h"

#include <functional>
#include <vector>

class TVelaGridSheet;
class TVelaSheetControl;

// Whether two sheet or workbook names are the same, letter case aside.
bool SameSheetName(WideStringView A, WideStringView B);

// The workbooks and sheets that exist together, for references from one sheet into another. The
// application (or a test) makes one and hands it to every sheet control; controls and sheets
// register while they live. A sheet's global index is its place in the list of sheets, whatever
// workbook it belongs to; it drops by one when a sheet made earlier goes.
class TGdGlobalSheetManager {
public:
    TGdGlobalSheetManager() = default;
    TGdGlobalSheetManager(const TGdGlobalSheetManager&) = delete;
    TGdGlobalSheetManager& operator=(const TGdGlobalSheetManager&) = delete;

    void RegisterControl(TVelaSheetControl& Control);
    void UnregisterControl(TVelaSheetControl& Control);
    void RegisterSheet(TVelaGridSheet& Sheet);
    // Later sheets' global indexes drop by one: every control is told.
    void UnregisterSheet(TVelaGridSheet& Sheet);

    const std::vector<TVelaSheetControl*>& Controls() const { return FControls; }
    std::size_t SheetCount() const { return FSheets.size(); }
    // Nil for an index outside the list.
    TVelaGridSheet* SheetAt(int GlobalIndex) const;
    // -1 for a sheet not registered.
    int IndexOf(const TVelaGridSheet& Sheet) const;
    // The first control whose FileName is Name, letter case aside; nil for none (an empty Name
    // names no workbook).
    TVelaSheetControl* ControlByWorkbook(WideStringView Name) const;

    // Asked for a workbook that a reference names and no control has loaded.
    std::function<void(TGdGlobalSheetManager& Sender, const WideString& BookName)> OnRequestWorkbook;

private:
    std::vector<TVelaSheetControl*> FControls;
    std::vector<TVelaGridSheet*> FSheets;
};
