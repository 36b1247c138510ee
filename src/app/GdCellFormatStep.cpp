#include "app/GdCellFormatStep.h"

#include "app/GridHelper.h"
#include "grid/GXGrid.h"

void RunCellFormatStep(TGdCustomGrid& Sheet, const std::function<void()>& Steps)
{
    // A recorded edit captures its scope before and after: a failure restores the captured cells
    // and records nothing; the selection's own setters, merging included, run directly inside it.
    // Whole lines are covered by their line formats.
    TGdEditScope scope = TGdLineFormats(Sheet).FormatScope(SelectedRanges(Sheet));
    scope.Merges = true;
    scope.CellClasses = true;
    Sheet.RecordEdit(scope, u"设置单元格格式", Steps);
}
