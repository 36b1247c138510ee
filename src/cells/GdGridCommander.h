#pragma once

#include "platform/Geometry.h"

#include <functional>

class TGdCustomDataGrid;
class TGdMenuItem;
class TGdPopupMenu;

// What a data grid's own menu does to the grid. Each action goes through the grid's edit history
// where the grid has one; a refusal goes to the grid's prompts and changes nothing.
class TGdGridCommander {
public:
    explicit TGdGridCommander(TGdCustomDataGrid& Grid) : FGrid(Grid) {}

    // A row (column) inserted at the current cell's.
    void InsertRow();
    void InsertColumn();
    // The rows (columns) of the selection deleted.
    void DeleteRows();
    void DeleteColumns();
    void Merge();
    void Split();
    // The column items of a menu item: one per grid column, captioned with the column's title or
    // "第%d列" with its index, checked while the column shows, tagged with its index; a click
    // hides or shows the column. Existing items are reused and surplus ones deleted.
    void BuildColumnItems(TGdMenuItem& Parent);
    // Panes frozen at the current cell, or no longer frozen when they were; the item's check
    // mark tells whether they are.
    void ToggleFreeze(TGdMenuItem& Item);
    // The check mark of the freeze item as the grid's panes are now.
    void ShowFreezeState(TGdMenuItem& Item) const;
    // Fills the menu with the grid's standard entries bound to this commander.
    void FillMenu(TGdPopupMenu& Menu);

private:
    void Run(const std::function<void()>& Action);
    TRect SelectedRange() const;
    void ToggleColumn(TGdMenuItem& Item);
    bool IsFrozen() const;

    TGdCustomDataGrid& FGrid;
};
