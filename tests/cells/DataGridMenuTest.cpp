/*
 * Tests the data grid's popup menus: which menu the grid shows, building items from backslash
 * paths, the standard entries and which are enabled, and what each entry does to the current cell
 * and selection, including undo. It also covers refused edits reported through prompts, the
 * column-visibility submenu and the freeze toggle. TMenuSheet fills a 4×4 block with A1 names so
 * that moved cells can be traced. It drives the menu by queueing a path with the host before a
 * right click opens the menu.
 */
#include "cells/VelaDataGrid.h"
#include "platform/GdError.h"
#include "support/InputSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A sheet whose cells (col, row) with col, row in 1..4 hold their A1 names.
struct TMenuSheet : TInputSheet {
    TMenuSheet()
    {
        // Each cell holds its own name, e.g. "B2" at column 2, row 2, so an insert or delete shows
        // where a cell went.
        for (int row = 1; row <= 4; ++row)
            for (int col = 1; col <= 4; ++col) Enter(col, row, Utf8ToWide(CellName(col, row)));
    }
    TVelaDataGrid& Data() { return *Sheet; }
    // Right-clicks the cell and picks the path in the menu that shows.
    void Choose(int col, int row, const WideString& path)
    {
        // The path is queued before the click so the menu that opens on the right click picks it.
        // The later PendingMenuChoices check confirms it was taken.
        Host.ScriptMenuChoice(path);
        const TPoint p = CentreOf(Inside(col, row));
        Grid.MouseDown(TMouseButton::mbRight, {}, p.X, p.Y);
        Grid.MouseUp(TMouseButton::mbRight, {}, p.X, p.Y);
    }
    std::vector<WideString> Captions(const TGdMenuItem& parent)
    {
        std::vector<WideString> captions;
        for (int i = 0; i < parent.Count(); ++i) captions.push_back(parent.Items(i).Caption);
        return captions;
    }
    // The path must name an existing item, because the found pointer is dereferenced directly.
    TGdMenuItem& Item(const WideString& path) { return *Data().GetDefaultPopupMenu().Items().FindPath(path); }
};

} // namespace

// The default menu is shown unless switched off, in which case the grid reports no menu at all.
TEST(DataGridMenu, TheGridsOwnMenu)
{
    TVelaDataGrid grid;
    TGdPopupMenu& menu = grid.GetDefaultPopupMenu();
    EXPECT_EQ(menu.Name, "DefaultPopupMenu");
    EXPECT_EQ(grid.GetPopupMenu(), &menu);
    grid.SetShowDefaultPopupMenu(false);
    EXPECT_EQ(grid.GetPopupMenu(), nullptr);
    grid.SetShowDefaultPopupMenu(true);
    EXPECT_EQ(grid.GetPopupMenu(), &menu);

    // A menu set explicitly stays in place when the default menu is switched off.
    TGdPopupMenu other;
    grid.SetPopupMenu(&other);
    grid.SetShowDefaultPopupMenu(false);
    EXPECT_EQ(grid.GetPopupMenu(), &other) << "another menu stays";
}

TEST(DataGridMenu, AddMenuItemByPath)
{
    TVelaDataGrid grid;
    TGdPopupMenu menu;
    grid.SetPopupMenu(&menu);
    int clicks = 0;
    // Backslash-separated paths make the parent on first use, so both 文件 entries share one parent
    // with two children.
    TGdMenuItem& open = grid.AddMenuItem(u"文件\\打开", 7, true, [&clicks](TGdMenuItem&) { ++clicks; });
    TGdMenuItem& save = grid.AddMenuItem(u"文件\\保存", 8, false, nullptr);
    // Separators are never merged: each "-" adds a new top-level item, giving three in all.
    grid.AddMenuItem(u"-", 0, false, nullptr);
    grid.AddMenuItem(u"-", 0, false, nullptr);
    ASSERT_EQ(menu.Items().Count(), 3) << "one 文件, two separators";
    EXPECT_EQ(menu.Items().Items(0).Count(), 2);
    EXPECT_EQ(&menu.Items().Items(0).Items(1), &save);
    EXPECT_EQ(open.Tag, 7);
    EXPECT_TRUE(open.Checked);
    EXPECT_FALSE(save.Checked);
    open.Click();
    EXPECT_EQ(clicks, 1);

    // Without any popup menu, adding an item throws an EGdError instead of creating a menu.
    grid.SetPopupMenu(nullptr);
    try {
        grid.AddMenuItem(u"文件", 0, false, nullptr);
        ADD_FAILURE() << "no error without a menu";
    } catch (const EGdError& error) {
        EXPECT_EQ(error.Message(), u"PopupMenu is nil");
    }
}

TEST(DataGridMenu, StandardEntries)
{
    TMenuSheet s;
    const TGdMenuItem& items = s.Data().GetDefaultPopupMenu().Items();
    // The standard menu holds fifteen entries in this order, with "-" separators between the
    // clipboard, insert/delete, merge and view groups.
    EXPECT_EQ(s.Captions(items), (std::vector<WideString>{u"剪切(&T)", u"复制(&C)", u"粘贴(&P)", u"选择性粘贴(&V)", u"-", u"插入行", u"插入列",
                                                          u"删除行", u"删除列", u"-", u"合并单元格", u"取消合并单元格", u"-", u"显示列",
                                                          u"冻结行列"}));
    // In a fresh sheet the four clipboard entries (cut, copy, paste, paste special) are disabled.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(items.Items(i).Enabled) << WideToUtf8(items.Items(i).Caption);
}

// Each entry picked from the menu of a right-clicked cell (after the setup), what the sheet shows
// after it, and its undo giving back the sheet as it was.
TEST(DataGridMenu, EntriesActOnTheCurrentCellAndSelection)
{
    // Entry is the menu path to pick, Setup prepares the selection, Clicked is the right-clicked
    // cell and Check inspects the result.
    struct TCase {
        WideString Entry;
        std::function<void(TMenuSheet&)> Setup;
        TPoint Clicked;
        std::function<void(TMenuSheet&)> Check;
    };
    const auto none = [](TMenuSheet&) {};
    // Inserting at B2 pushes B2 down or right. Deleting rows 2–3 brings A4 up to row 2, and
    // deleting columns 1–2 brings C1 to column 1. Merging A1:B2 gives A1 a column span of 2.
    const std::vector<TCase> cases = {
        {u"插入行", none, {2, 2},
         [](TMenuSheet& s) {
             EXPECT_EQ(s.Text(2, 2), u"");
             EXPECT_EQ(s.Text(2, 3), u"B2");
         }},
        {u"插入列", none, {2, 2},
         [](TMenuSheet& s) {
             EXPECT_EQ(s.Text(2, 2), u"");
             EXPECT_EQ(s.Text(3, 2), u"B2");
         }},
        {u"删除行", [](TMenuSheet& s) { s.Grid.GetSelection().SelectRows(2, 3); }, {2, 2},
         [](TMenuSheet& s) { EXPECT_EQ(s.Text(1, 2), u"A4"); }},
        {u"删除列", [](TMenuSheet& s) { s.Grid.GetSelection().SelectColumns(1, 2); }, {1, 2},
         [](TMenuSheet& s) { EXPECT_EQ(s.Text(1, 1), u"C1"); }},
        {u"合并单元格",
         [](TMenuSheet& s) {
             s.Select(1, 1);
             s.Grid.GetSelection().ExtendTo({2, 2});
         },
         {1, 1}, [](TMenuSheet& s) { EXPECT_EQ(s.At(1, 1).GetColSpan(), 2); }},
        {u"取消合并单元格", [](TMenuSheet& s) { s.Grid.MergeCells({1, 1, 2, 2}); }, {1, 1},
         [](TMenuSheet& s) { EXPECT_FALSE(s.At(1, 1).IsUnited()); }},
    };
    for (const TCase& c : cases) {
        TMenuSheet s;
        c.Setup(s);
        // The state is captured after Setup, so the undo below must restore exactly the sheet as
        // set up.
        const std::vector<std::string> before = GridState(s.Grid);
        s.Choose(c.Clicked.X, c.Clicked.Y, c.Entry);
        c.Check(s);
        EXPECT_TRUE(s.Prompts.Records().empty()) << WideToUtf8(c.Entry);
        EXPECT_EQ(s.Host.PendingMenuChoices(), 0u) << WideToUtf8(c.Entry);
        // A single undo must undo the whole menu action, proving each entry is one history step.
        s.History.Undo();
        EXPECT_EQ(GridState(s.Grid), before) << WideToUtf8(c.Entry) << " undone";
    }
}

// A disabled entry does nothing; an entry whose edit is refused (here by the application's
// handler) reports through the prompts and changes nothing.
TEST(DataGridMenu, DisabledAndRefusedEntries)
{
    TMenuSheet s;
    // Cut is disabled, so choosing it leaves B1's text in place.
    s.Choose(2, 1, u"剪切(&T)");
    EXPECT_EQ(s.Text(2, 1), u"B1");
    // The handler refuses any row deletion; its message must appear as the only prompt, and row 3
    // must keep A3.
    s.Grid.OnDeletingRow = [](TGdCustomGrid&, int, int) { throw EGdError(u"这些行不能删除"); };
    s.Grid.GetSelection().SelectRows(3, 4);
    s.Choose(1, 3, u"删除行");
    ASSERT_EQ(s.Prompts.Records().size(), 1u);
    EXPECT_EQ(s.Prompts.Records()[0].Text, u"这些行不能删除");
    EXPECT_EQ(s.Text(1, 3), u"A3");
}

// 显示列 lists every column before it opens: the title, or 第%d列 for an untitled column; checked
// while the column shows; a click hides or shows it.
TEST(DataGridMenu, ShowColumnsSubmenu)
{
    TMenuSheet s;
    s.Data().DataColumn(1).SetTitle(u"名称");
    s.Grid.SetColVisible(3, false);
    // Choosing 第2列 hides column 2, which was visible. Its item's check mark then follows the new
    // state.
    s.Choose(1, 1, u"显示列\\第2列");
    TGdMenuItem& columns = s.Item(u"显示列");
    // There is one item per grid column, fixed column 0 included, six in all. A titled column
    // shows its title; the others show 第n列 with their index.
    EXPECT_EQ(s.Captions(columns), (std::vector<WideString>{u"第0列", u"名称", u"第2列", u"第3列", u"第4列", u"第5列"}));
    EXPECT_FALSE(s.Grid.GetColVisible(2));
    EXPECT_FALSE(columns.Items(2).Checked);
    EXPECT_FALSE(columns.Items(3).Checked);
    EXPECT_TRUE(columns.Items(4).Checked);
    // Each item's Tag is the column index it controls.
    EXPECT_EQ(columns.Items(4).Tag, 4);

    // With four columns the submenu is rebuilt to four items on the next opening. Choosing 第3列
    // shows the column hidden earlier, and undo hides it again.
    s.Grid.SetColCount(4);
    s.Choose(1, 1, u"显示列\\第3列");
    EXPECT_EQ(columns.Count(), 4) << "surplus items go";
    EXPECT_TRUE(s.Grid.GetColVisible(3));
    EXPECT_TRUE(columns.Items(3).Checked);
    s.History.Undo();
    EXPECT_FALSE(s.Grid.GetColVisible(3));
}

// 冻结行列 freezes the panes at the current cell, and unfreezes them when frozen; its check mark
// follows the panes.
TEST(DataGridMenu, FreezeToggles)
{
    TMenuSheet s;
    // Choosing while unfrozen locks the view at the clicked cell: column 3, row 4.
    s.Choose(3, 4, u"冻结行列");
    EXPECT_EQ(s.Grid.GetViewLockCol(), 3);
    EXPECT_EQ(s.Grid.GetViewLockRow(), 4);
    EXPECT_TRUE(s.Item(u"冻结行列").Checked);
    // Choosing while frozen unfreezes to column 1, row 1, whatever cell was clicked.
    s.Choose(2, 2, u"冻结行列");
    EXPECT_EQ(s.Grid.GetViewLockCol(), 1);
    EXPECT_EQ(s.Grid.GetViewLockRow(), 1);
    EXPECT_FALSE(s.Item(u"冻结行列").Checked);

    s.Grid.SetViewLockRow(3);
    // An empty choice opens the menu without picking anything, so only the check mark computed on
    // opening is tested.
    s.Host.ScriptMenuChoice(u"");
    s.Choose(2, 2, u"");
    EXPECT_TRUE(s.Item(u"冻结行列").Checked) << "panes frozen otherwise show checked when the menu opens";
}
