/*
 * Sets one cell type on a sheet's selection in two passes. Whole-column and whole-row ranges set
 * the type on the lines and then on the positions in them that hold a class of their own. Every
 * other range is walked position by position through TGridHelper.
 */
#include "app/GdSelectionCellType.h"

#include "app/GridHelper.h"
#include "cells/GdCellTypeManager.h"
#include "cells/GdDataGrid.h"

void SetSelectionCellType(TGdCustomDataGrid& Sheet, TGridHelper& Helper, TGdCellType Type)
{
    // cellDefault gives the lines no class; any other type gives them the class the manager holds
    // for it.
    const TGdCellClass* lineClass = Type == cellDefault ? nullptr : &TGdCellTypeManager::ClassOfType(Type);
    const TGdGridSelection& selection = Sheet.GetSelection();
    for (int i = 0; i < selection.GetRangeCount(); ++i) {
        const TGdGridRange& range = selection.GetRanges(i);
        if (range.IsFullCol()) {
            for (int col = range.GetLeft(); col <= range.GetRight(); ++col) Sheet.SetColumnCellClass(col, lineClass);
        } else if (range.IsFullRow()) {
            for (int row = range.GetTop(); row <= range.GetBottom(); ++row) Sheet.SetRowCellClass(row, lineClass);
        } else {
            // Ranges that are not whole lines are left to the walk below.
            continue;
        }
        // Positions with their own class would not follow the line's new class, so each is set to
        // Type directly.
        for (const TPoint& own : Sheet.OwnCellClassPositions(range.GetInclusiveRect())) Sheet.SetCellType(own.X, own.Y, Type);
    }
    // NoUpdateLock is false, so the walk runs inside the sheet's update bracket.
    Helper.ForEachCellIn(Sheet, SelectedCellRanges(Sheet), false, [Type](TGdCustomGrid& grid, int row, int col) {
        static_cast<TGdCustomDataGrid&>(grid).SetCellType(col, row, Type);
        return true;
    });
}

// Mirrors the first pass's test: exactly the ranges it skipped.
std::vector<TRect> SelectedCellRanges(const TGdCustomGrid& Sheet)
{
    std::vector<TRect> ranges;
    const TGdGridSelection& selection = Sheet.GetSelection();
    for (int i = 0; i < selection.GetRangeCount(); ++i) {
        const TGdGridRange& range = selection.GetRanges(i);
        if (!range.IsFullCol() && !range.IsFullRow()) ranges.push_back(range.GetInclusiveRect());
    }
    return ranges;
}
