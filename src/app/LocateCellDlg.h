#pragma once

#include "platform/WideString.h"

#include <vector>

class IGdPrompts;
class TVelaSheetControl;

// The locate dialog ("定位") without its widgets: an address (edt1, "单元格:") and a sheet
// (cbbSheetName, "分页:"). It holds the workbook only between clicks.
class TLocateCellDlg {
public:
    explicit TLocateCellDlg(IGdPrompts& Prompts) : FPrompts(Prompts) {}

    WideString Address = u"C3";
    // Index into SheetNames().
    int SheetIndex = 0;
    const std::vector<WideString>& SheetNames() const { return FSheetNames; }

    // Remembers the workbook and lists its sheets with the active one chosen; without a
    // workbook or an active sheet says "没有工作表,请检查！" and returns false.
    bool PrepareLocate(TVelaSheetControl* Control);
    // The window shows another workbook, or none (nil): the dialog follows it without a word.
    void FollowSheetControl(TVelaSheetControl* Control);
    // 确定: selects the cell or range on the chosen sheet, making it active. An address naming
    // no data cell of that sheet gets its message and false (the view then focuses the address
    // with its text selected); an empty one does nothing.
    bool Locate();

private:
    IGdPrompts& FPrompts;
    TVelaSheetControl* FControl = nullptr;
    std::vector<WideString> FSheetNames;
};
