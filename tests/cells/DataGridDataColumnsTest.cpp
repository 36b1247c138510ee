/*
 * Tests the data-column list of a data grid: how adding, inserting, moving and deleting items
 * shifts the grid columns and their cell text, how item properties reach the matching grid column,
 * how single items and whole lists are assigned, and how out-of-range indexes are refused. In
 * these tests item i sits at grid column i + 1, after the one fixed column. FirstRow reads row 1
 * back so each step's effect on the grid shows as a list of texts.
 */
#include "cells/VelaDataGrid.h"
#include "platform/GdError.h"
#include "support/TestSheet.h"

#include <gtest/gtest.h>

namespace {

// The text of the first data row, from the first data column to the last.
std::vector<WideString> FirstRow(TGdCustomGrid& grid)
{
    std::vector<WideString> texts;
    // Starts after the fixed columns. A cell that was never made reads as an empty string, which
    // is how a freshly inserted column shows up as "".
    for (int col = grid.GetFixedColCount(); col < grid.GetColCount(); ++col)
        texts.push_back(grid.FindCell(col, 1) ? grid.FindCell(col, 1)->GetText() : WideString());
    return texts;
}

} // namespace

// The last item takes the next grid column, raising the count only when that column is missing.
TEST(DataGridDataColumns, AddingTheLastItem)
{
    // ColCount is the grid's column count before the three adds. The third item needs grid column
    // 3: with 5 or 4 columns it already exists and the count stays, while with 3 (columns 0..2) or
    // 2 the count rises to 4, never shrinks.
    const struct {
        int ColCount;
        int ExpectedColCount;
    } cases[] = {{5, 5}, {4, 4}, {3, 4}, {2, 4}};
    for (const auto& c : cases) {
        TVelaDataGrid grid;
        grid.SetColCount(c.ColCount);
        TGdDataGridDataColumns& columns = grid.GetDataColumns();
        columns.Add();
        columns.Add();
        const TGdDataGridDataColumn& third = columns.Add();
        // Streaming the starting count names the failing case in the output.
        EXPECT_EQ(third.GridColumn(), 3) << c.ColCount;
        EXPECT_EQ(grid.GetColCount(), c.ExpectedColCount) << c.ColCount;
    }
}

// An item inserted before others, a removed item and a moved one take their grid columns along,
// through the edit history.
TEST(DataGridDataColumns, InsertDeleteAndMoveFollowTheGrid)
{
    TTestSheet s(4, 3);
    TGdDataGridDataColumns& columns = s.Sheet->GetDataColumns();
    for (const char16_t* title : {u"甲", u"乙", u"丙"}) columns.Add().SetTitle(title);
    s.Enter(1, 1, u"a");
    s.Enter(2, 1, u"b");
    s.Enter(3, 1, u"c");

    // The new item goes before the old second item, at grid column 2, so "b" and "c" shift right
    // and the new column reads "" (a, "", b, c).
    TGdDataGridDataColumn& inserted = columns.Insert(1);
    EXPECT_EQ(inserted.GridColumn(), 2);
    EXPECT_EQ(FirstRow(s.Grid), (std::vector<WideString>{u"a", u"", u"b", u"c"}));
    EXPECT_EQ(columns.Items(2).GetTitle(), u"乙");

    // Moving item 0 (column 1, holding "a") to index 3 carries its cells along: "", b, c, a, and
    // its title 甲 now sits at index 3.
    columns.Move(0, 3);
    EXPECT_EQ(FirstRow(s.Grid), (std::vector<WideString>{u"", u"b", u"c", u"a"}));
    EXPECT_EQ(columns.Items(3).GetTitle(), u"甲");

    // Deleting index 1 removes the column holding "b" with its cells, and the count drops from 4
    // to 3.
    columns.Delete(1);
    EXPECT_EQ(FirstRow(s.Grid), (std::vector<WideString>{u"", u"c", u"a"}));
    EXPECT_EQ(columns.Count(), 3);
    EXPECT_EQ(columns.Items(1).GetTitle(), u"丙");

    // One undo brings back the deleted column and its text, so the deletion went through the
    // history as a single step.
    s.History.Undo();
    EXPECT_EQ(FirstRow(s.Grid), (std::vector<WideString>{u"", u"b", u"c", u"a"})) << "the deletion was an edit step";
}

TEST(DataGridDataColumns, ItemPropertiesReachTheColumn)
{
    TVelaDataGrid grid;
    grid.SetTextMetrics(&TestTextMetrics());
    TGdDataGridDataColumn& item = grid.GetDataColumns().Add();
    item.SetWidth(120);
    item.SetCellType(cellCheckBox);
    item.SetName(u"数量");
    item.SetTag(u"标记");
    item.SetFormula(u"=1");
    item.SetCellItems({u"一", u"二"});
    item.SetTitle(u"标题");
    // A hidden item reports width 0 in the grid, yet showing it again gives back 120, so the set
    // width survives hiding.
    item.SetVisible(false);
    EXPECT_EQ(grid.GetColWidths(1), 0);
    item.SetVisible(true);
    EXPECT_EQ(grid.GetColWidths(1), 120);
    const TGdDataGridColumn& column = grid.DataColumn(1);
    EXPECT_EQ(column.GetCellType(), cellCheckBox);
    EXPECT_EQ(column.GetName(), u"数量");
    EXPECT_EQ(column.GetTag(), u"标记");
    EXPECT_EQ(column.GetFormula(), u"=1");
    EXPECT_EQ(*column.FindCellItems(), (std::vector<WideString>{u"一", u"二"}));
    EXPECT_EQ(item.GetDisplayName(), u"标题");
    // Setting a formula on an item marks the grid's column formulas as changed; a new grid starts
    // with this flag off.
    EXPECT_TRUE(grid.GetColumnFormulasChanged());
}

// Assigning an item copies all but the tag and the formula.
TEST(DataGridDataColumns, AssignKeepsTagAndFormula)
{
    TVelaDataGrid source;
    TVelaDataGrid target;
    source.SetTextMetrics(&TestTextMetrics());
    target.SetTextMetrics(&TestTextMetrics());
    TGdDataGridDataColumn& from = source.GetDataColumns().Add();
    from.SetWidth(90);
    from.SetCellType(cellComboBox);
    TGdGridStyle style;
    style.SetHorzAlign(TGdGridHorzAlign::haCenter);
    from.SetStyle(style);
    TGdFont font = source.GetFont();
    font.SetSize(20);
    from.SetFont(font);
    from.SetUseColumnFont(true);
    from.SetCellItems({u"甲"});
    from.SetTitle(u"标题");
    from.SetName(u"名");
    from.SetTag(u"源");
    from.SetFormula(u"=2");
    // The source is hidden, so the copy below must arrive hidden too (width 0) before it is shown
    // to check the width.
    from.SetVisible(false);

    TGdDataGridDataColumn& to = target.GetDataColumns().Add();
    to.SetTag(u"目标");
    to.Assign(from);
    EXPECT_EQ(target.GetColWidths(1), 0);
    to.SetVisible(true);
    EXPECT_EQ(to.GetWidth(), 90);
    EXPECT_EQ(to.GetCellType(), cellComboBox);
    EXPECT_EQ(to.GetStyle().GetHorzAlign(), TGdGridHorzAlign::haCenter);
    EXPECT_EQ(to.GetFont().GetSize(), 20);
    EXPECT_TRUE(to.GetUseColumnFont());
    EXPECT_EQ(to.GetCellItems(), std::vector<WideString>{u"甲"});
    EXPECT_EQ(to.GetTitle(), u"标题");
    EXPECT_EQ(to.GetName(), u"名");
    // The target keeps its own tag, and its formula stays empty because the source's formula is
    // not copied.
    EXPECT_EQ(to.GetTag(), u"目标");
    EXPECT_EQ(to.GetFormula(), u"");
}

// Assigning a list replaces every item (and its grid column) by one per source item.
TEST(DataGridDataColumns, AssignReplacesTheItems)
{
    // The target always starts with three grid columns and two items. With 3 source items the
    // column count rises to 4; with 1 it falls to 2, so assignment shrinks as well as grows.
    for (const int sourceCount : {3, 2, 1}) {
        TVelaDataGrid source;
        TVelaDataGrid target;
        source.SetTextMetrics(&TestTextMetrics());
        target.SetTextMetrics(&TestTextMetrics());
        // Titles run "A", "B", "C", one per source item.
        for (int i = 0; i < sourceCount; ++i) source.GetDataColumns().Add().SetTitle(WideString(1, static_cast<char16_t>(u'A' + i)));
        target.SetColCount(3);
        target.GetDataColumns().Add();
        target.GetDataColumns().Add();
        target.GetDataColumns().Assign(source.GetDataColumns());
        // ASSERT stops this case before Items(i) could be read past the end of a shorter list.
        ASSERT_EQ(target.GetDataColumns().Count(), sourceCount);
        EXPECT_EQ(target.GetColCount(), sourceCount + 1) << sourceCount;
        for (int i = 0; i < sourceCount; ++i)
            EXPECT_EQ(target.GetDataColumns().Items(i).GetTitle(), WideString(1, static_cast<char16_t>(u'A' + i))) << sourceCount;
    }
}

// With one item, index 1 and -1 both fall outside the list. Move(0, 1) is refused because the
// destination is out of range, and no refused call changes the count.
TEST(DataGridDataColumns, IndexesOutsideTheListAreRefused)
{
    TVelaDataGrid grid;
    grid.GetDataColumns().Add();
    EXPECT_THROW(grid.GetDataColumns().Items(1), EGdRangeError);
    EXPECT_THROW(grid.GetDataColumns().Delete(-1), EGdRangeError);
    EXPECT_THROW(grid.GetDataColumns().Move(0, 1), EGdRangeError);
    EXPECT_EQ(grid.GetDataColumns().Count(), 1);
}
