/*
 * Binds a data grid's context menu to grid edits. FillMenu adds the entries, and each click runs
 * its edit through Run, which catches an EGdError and shows its message through the grid's
 * prompts; other exceptions are not caught. Selection commands act on the grid's selection object,
 * and inserts use the current cell's row or column. The column submenu is rebuilt each time it is
 * about to open. Each time the menu pops up, the freeze check mark and the clipboard items'
 * enabled state are refreshed from the grid.
 */
#include "cells/GdGridCommander.h"

#include "cells/GdDataGrid.h"
#include "platform/GdError.h"
#include "platform/GdPopupMenu.h"
#include "platform/GdPrompts.h"
#include "platform/TextCodec.h"

#include <string>

void TGdGridCommander::Run(const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const EGdError& error) {
        // When the grid has no prompts, the error is dropped without any message.
        if (IGdPrompts* prompts = FGrid.GetPrompts()) prompts->ShowError(error.Message());
    }
}

// The selection as an inclusive rectangle, which is the form DoCut, DoCopy, DoPaste and the
// selective paste handler receive.
TRect TGdGridCommander::SelectedRange() const { return FGrid.GetSelection().GetInclusiveRect(); }

void TGdGridCommander::InsertRow()
{
    // One row is inserted at the current cell's row index (Y); InsertColumn below uses its column
    // index (X) the same way.
    Run([this] { FGrid.InsertRows(FGrid.GetSelection().GetCurrent().Y, 1); });
}

void TGdGridCommander::InsertColumn()
{
    Run([this] { FGrid.InsertColumns(FGrid.GetSelection().GetCurrent().X, 1); });
}

void TGdGridCommander::DeleteRows()
{
    Run([this] { FGrid.GetSelection().DeleteSelectedRows(); });
}

void TGdGridCommander::DeleteColumns()
{
    Run([this] { FGrid.GetSelection().DeleteSelectedColumns(); });
}

void TGdGridCommander::Merge()
{
    Run([this] { FGrid.GetSelection().Merge(); });
}

void TGdGridCommander::Split()
{
    Run([this] { FGrid.GetSelection().Split(); });
}

void TGdGridCommander::BuildColumnItems(TGdMenuItem& Parent)
{
    const int count = FGrid.GetColCount();
    for (int col = 0; col < count; ++col) {
        // The item already at this index is reused and rewritten, and an item is added only past
        // the end. For example, with 5 items and 3 columns, items 0..2 are rewritten, then the
        // loop below deletes items 4 and 3.
        TGdMenuItem& item = col < Parent.Count() ? Parent.Items(col) : Parent.Add({});
        const WideString title = ColumnTitle(FGrid, col);
        // An untitled column is captioned with its zero-based index, so the third column becomes
        // "第2列".
        item.Caption = title.empty() ? u"第" + Utf8ToWide(std::to_string(col)) + u"列" : title;
        item.Checked = FGrid.GetColVisible(col);
        // The tag carries the column index to ToggleColumn, which reads it back from the clicked
        // item.
        item.Tag = col;
        item.OnClick = [this](TGdMenuItem& clicked) { ToggleColumn(clicked); };
    }
    while (Parent.Count() > count) Parent.Delete(Parent.Count() - 1);
}

void TGdGridCommander::ToggleColumn(TGdMenuItem& Item)
{
    const int col = Item.Tag;
    Run([this, col] { FGrid.SetColVisible(col, !FGrid.GetColVisible(col)); });
    // The check mark is read back from the grid after Run, so it matches the grid even when
    // SetColVisible threw.
    Item.Checked = FGrid.GetColVisible(col);
}

bool TGdGridCommander::IsFrozen() const
{
    // Frozen means the lock column or lock row lies past the fixed ones; for example, with one
    // fixed column and lock column 3, the grid counts as frozen.
    return FGrid.GetViewLockCol() > FGrid.GetFixedColCount() || FGrid.GetViewLockRow() > FGrid.GetFixedRowCount();
}

void TGdGridCommander::ToggleFreeze(TGdMenuItem& Item)
{
    // Unfreezing moves both locks back to the fixed counts. Freezing puts them at the current
    // cell, so a current cell at exactly the fixed column and row freezes nothing.
    const TPoint at = IsFrozen() ? TPoint{FGrid.GetFixedColCount(), FGrid.GetFixedRowCount()} : FGrid.GetSelection().GetCurrent();
    FGrid.SetViewLockCol(at.X);
    FGrid.SetViewLockRow(at.Y);
    ShowFreezeState(Item);
}

void TGdGridCommander::ShowFreezeState(TGdMenuItem& Item) const { Item.Checked = IsFrozen(); }

void TGdGridCommander::FillMenu(TGdPopupMenu& Menu)
{
    // Cut, copy and paste work on a grid given a clipboard; choosing among the clipboard's forms
    // also needs the application's dialog.
    TGdMenuItem& cut = Menu.Items().Add(u"剪切(&T)");
    // Cut, copy and paste take the selection rectangle as it is at click time, not at menu build
    // time.
    cut.OnClick = [this](TGdMenuItem&) { Run([this] { FGrid.DoCut(SelectedRange()); }); };
    TGdMenuItem& copy = Menu.Items().Add(u"复制(&C)");
    copy.OnClick = [this](TGdMenuItem&) { Run([this] { FGrid.DoCopy(SelectedRange()); }); };
    TGdMenuItem& paste = Menu.Items().Add(u"粘贴(&P)");
    paste.OnClick = [this](TGdMenuItem&) { Run([this] { FGrid.DoPaste(SelectedRange()); }); };
    TGdMenuItem& special = Menu.Items().Add(u"选择性粘贴(&V)");
    special.OnClick = [this](TGdMenuItem&) {
        // The handler is checked when the item is clicked, so a grid without OnSelectivePaste
        // ignores the click.
        if (FGrid.OnSelectivePaste) Run([this] { FGrid.OnSelectivePaste(FGrid, SelectedRange()); });
    };
    // All four items start disabled; OnPopup below enables them when the menu shows.
    for (TGdMenuItem* item : {&cut, &copy, &paste, &special}) item->Enabled = false;
    Menu.Items().Add(u"-");
    Menu.Items().Add(u"插入行").OnClick = [this](TGdMenuItem&) { InsertRow(); };
    Menu.Items().Add(u"插入列").OnClick = [this](TGdMenuItem&) { InsertColumn(); };
    Menu.Items().Add(u"删除行").OnClick = [this](TGdMenuItem&) { DeleteRows(); };
    Menu.Items().Add(u"删除列").OnClick = [this](TGdMenuItem&) { DeleteColumns(); };
    Menu.Items().Add(u"-");
    Menu.Items().Add(u"合并单元格").OnClick = [this](TGdMenuItem&) { Merge(); };
    Menu.Items().Add(u"取消合并单元格").OnClick = [this](TGdMenuItem&) { Split(); };
    Menu.Items().Add(u"-");
    // The submenu is rebuilt just before it opens, so its items follow the grid's current column
    // count and visibility.
    Menu.Items().Add(u"显示列").OnBeforeOpen = [this](TGdMenuItem& item) { BuildColumnItems(item); };
    TGdMenuItem& freeze = Menu.Items().Add(u"冻结行列");
    freeze.OnClick = [this](TGdMenuItem& item) { ToggleFreeze(item); };
    // On each popup, cut, copy and paste are enabled only when the grid has a clipboard; selective
    // paste also needs an OnSelectivePaste handler.
    Menu.OnPopup = [this, &freeze, &cut, &copy, &paste, &special](TGdPopupMenu&) {
        ShowFreezeState(freeze);
        for (TGdMenuItem* item : {&cut, &copy, &paste}) item->Enabled = FGrid.GetClipboard() != nullptr;
        special.Enabled = FGrid.GetClipboard() && FGrid.OnSelectivePaste;
    };
}
