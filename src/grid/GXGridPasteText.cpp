// Pasting a table of text fields: each field entered as if typed, the whole table one step.
#include "grid/GXGrid.h"

#include <utility>

void TGdCustomGrid::PasteTextSheet(const TGxSheet& Sheet, const TRect& Target)
{
    // An empty sheet does nothing, and no paste event fires.
    if (Sheet.GetRowCount() == 0) return;
    // The area is inclusive: a sheet of 3 columns by 2 rows pasted at (4,1) covers {4,1,6,2}.
    const TRect area{Target.Left, Target.Top, Target.Left + Sheet.GetColCount() - 1, Target.Top + Sheet.GetRowCount() - 1};
    CheckPasteArea(area);
    bool allow = true;
    // OnBeforePaste can cancel the paste before the grid state or any cell changes.
    if (OnBeforePaste) OnBeforePaste(*this, area, allow);
    if (!allow) return;

    // The grid stays in gsPasting while the fields are entered. The old state comes back on both
    // paths, including when an exception passes through.
    const TGdGridState oldState = std::exchange(FGridState, gsPasting);
    try {
        if (OnCustomPaste)
            OnCustomPaste(*this, area, Sheet);
        else
            EnterTextSheet(Sheet, area);
    } catch (...) {
        FGridState = oldState;
        throw;
    }
    FGridState = oldState;
    FSelection->SelectRange(area.Left, area.Top, area.Right, area.Bottom);
    // OnAfterPaste receives the caller's Target, not the computed area.
    if (OnAfterPaste) OnAfterPaste(*this, Target);
}

void TGdCustomGrid::EnterTextSheet(const TGxSheet& Sheet, const TRect& Area)
{
    // Every cell entry becomes one undoable step. EndCompound also runs when an entry throws, so
    // the compound is always closed.
    if (FCommandSink) FCommandSink->BeginCompound(*this, u"粘贴");
    try {
        for (int row = 0; row < Sheet.GetRowCount(); ++row)
            for (int col = 0; col < Sheet.GetColCount(); ++col) {
                const WideString& text = Sheet.GetCell(col, row);
                const int x = Area.Left + col;
                const int y = Area.Top + row;
                // A missing field clears its cell; an empty position stays without a cell.
                if (text.empty() && !FindCell(x, y)) continue;
                // A cell that cannot be edited, or that rejects the text, is skipped silently and
                // the remaining fields are still entered.
                if (!Cells(x, y).CanEdit() || !AllowsCompleteEdit(x, y, text)) continue;
                EnterCellText(x, y, text);
            }
    } catch (...) {
        if (FCommandSink) FCommandSink->EndCompound();
        throw;
    }
    if (FCommandSink) FCommandSink->EndCompound();
}
