#pragma once

#include "platform/WideString.h"

#include <optional>
#include <vector>

class IGdPrompts;
class TGdCustomGrid;

// The sheet settings dialog ("工作表设置") without its widgets: the row and column counts, the
// fixed counts and, on the page "选项", one check box per grid option (SheetOptionBoxes()).
class TSheetSettingView {
public:
    enum TEdit { edRowCount, edColCount, edFixedRowCount, edFixedColCount };

    // Fills the controls from the sheet, which must outlive the dialog.
    TSheetSettingView(IGdPrompts& Prompts, TGdCustomGrid& Sheet);

    // The controls: the four edits by TEdit, the boxes in the table's order.
    WideString Edits[4];
    std::vector<bool> Checked;

    // 确定: the checks, rows before columns; the first that fails gets its message, its edit is
    // the one to focus with its text selected, and false keeps the dialog open. Otherwise the
    // sheet takes the values (counts as one step to undo, "工作表设置") and true closes it.
    bool Ok();
    TEdit ErrorEdit() const { return FErrorEdit; }

private:
    struct TCounts {
        int Count;
        int Fixed;
    };
    // The checks of a count edit and its fixed edit; none after a message.
    std::optional<TCounts> CheckPair(TEdit CountEdit, TEdit FixedEdit, int MaxClientLines);
    std::nullopt_t Refuse(TEdit Edit, const WideString& Message);
    void Store(TCounts Rows, TCounts Cols);

    IGdPrompts& FPrompts;
    TGdCustomGrid& FSheet;
    TEdit FErrorEdit = edRowCount;
};
