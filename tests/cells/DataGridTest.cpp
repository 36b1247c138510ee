/*
 * Tests a data grid's defaults and the services built on it. These include the formula registry
 * with unknown names resolved through an event, deferred recalculation, and running commands with
 * or without a history. They also include chart notifications, cell groups, combo items from
 * columns or an event, typed cell access and its errors, and a grid that computes with another
 * grid's formula host. TNotedChart records the A1 name of each cell it is told of.
 */
#include "cells/GdDataHeaderCell2.h"
#include "cells/VelaDataGrid.h"
#include "formula/GdFormulaNames.h"
#include "history/GdGridCommands.h"
#include "platform/GdError.h"
#include "support/TestGrid.h"
#include "support/TestSheet.h"

#include <gtest/gtest.h>

namespace {

// A chart that notes the cells it is told of.
class TNotedChart final : public IGdGridChart {
public:
    void CellChanged(const TGdCell& Cell) override { Told.push_back(Cell.GetRefName()); }
    std::vector<std::string> Told;
};

} // namespace

TEST(DataGrid, NewGridDefaults)
{
    TVelaDataGrid grid;
    // A new grid has fixed rows 19 high, formulas and auto-calculation on, and both header and
    // popup menus shown.
    EXPECT_EQ(grid.GetDefaultFixedRowHeight(), 19);
    EXPECT_TRUE(grid.GetOptionsEx().Contains(goxSupportFormula));
    EXPECT_TRUE(grid.GetOptionsEx().Contains(goxAutoCalculate));
    EXPECT_TRUE(grid.GetShowHeaderMenu());
    EXPECT_TRUE(grid.GetShowDefaultPopupMenu());
    EXPECT_FALSE(grid.GetColumnFormulasChanged());
    // Header row 0 uses the data header cell class, while data cells default to text boxes.
    EXPECT_EQ(&grid.GetCellClass(2, 0), &CellClassOf<TGdDataHeaderCell2>());
    EXPECT_EQ(&grid.GetCellClass(2, 2), &CellClassOf<TGdTextBoxCell>());
    EXPECT_NE(dynamic_cast<TGdDataGridColumn*>(&grid.Columns(2)), nullptr);
    EXPECT_EQ(grid.GetFormulaHost(), nullptr) << "no factory, no formula engine";
    EXPECT_EQ(grid.GetPageSetup().GetGridLineTwips(), 8) << "a sheet's page setup";
}

// The sheet's registry is the grid's own; names it does not know reach the grid's event.
TEST(DataGrid, FormulaRegistryAsksTheGridForNames)
{
    TTestSheet s(5, 5);
    TVelaDataGrid& grid = *s.Sheet;
    // "Rate" is registered without a value, so the engine asks OnFormulaGetNameValue. The handler
    // answers 4, giving =Rate*2 → 8, and is asked exactly once.
    s.Formulas().Engine().Names().Add(u"Rate");
    std::vector<WideString> asked;
    grid.OnFormulaGetNameValue = [&asked](TGdFormulaName& name) {
        asked.push_back(name.Name);
        name.Value = TGdFormulaValue::FromNumber(4);
        name.HasValue = true;
    };
    s.Enter(u"A1", u"=Rate*2");
    EXPECT_EQ(s.Text(u"A1"), u"8");
    EXPECT_EQ(asked, std::vector<WideString>{u"Rate"});
}

// Formulas entered while the grid updates wait for RecalcAll.
TEST(DataGrid, RecalcAllCalculatesWhatWaited)
{
    TTestSheet s(5, 5);
    s.Enter(u"A1", u"3");
    s.Grid.BeginUpdate();
    // B1 is entered while the grid updates; after EndUpdate, RecalcAll must compute 3 × 2 = 6.
    s.Enter(u"B1", u"=A1*2");
    s.Grid.EndUpdate();
    s.Sheet->RecalcAll();
    EXPECT_EQ(s.Text(u"B1"), u"6");
}

// A command goes through the history as one undoable step; without a history it simply runs.
TEST(DataGrid, ExecuteCommandThroughTheHistoryOrDirectly)
{
    TTestSheet s(5, 5);
    // Through the sheet's history the command is one step, and one undo clears A1 again.
    s.Sheet->ExecuteCommand(std::make_unique<TGdGridInputCellValueCommand>(s.Grid, 1, 1, u"甲"));
    EXPECT_EQ(s.Text(u"A1"), u"甲");
    ASSERT_TRUE(s.History.CanUndo());
    s.History.Undo();
    EXPECT_EQ(s.Text(u"A1"), u"");

    // A grid without a history runs the command at once.
    TVelaDataGrid bare;
    bare.ExecuteCommand(std::make_unique<TGdGridInputCellValueCommand>(bare, 1, 1, u"乙"));
    EXPECT_EQ(bare.Cells(1, 1).GetText(), u"乙");
}

TEST(DataGrid, ChangedDataCellsReachRegisteredCharts)
{
    TTestSheet s(5, 5);
    TNotedChart chart;
    s.Sheet->RegisterChart(chart);
    s.Enter(u"B2", u"5");
    // After unregistering, the change to B3 is not told, so the chart holds only B2.
    s.Sheet->UnregisterChart(chart);
    s.Enter(u"B3", u"6");
    EXPECT_EQ(chart.Told, std::vector<std::string>{"B2"});
}

TEST(DataGrid, CellGroupsAreTheGridsGroups)
{
    TVelaDataGrid grid;
    // Group makes the named group or returns it. Find then returns the same pointer, and an empty
    // name yields no group.
    TGdCellGroup* group = grid.CellGroups().Group(u"甲");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(grid.GetCellGroups().Find(u"甲"), group);
    EXPECT_EQ(grid.CellGroups().Group(u""), nullptr);
}

// Cells a column offers: its own items, else what the event gives for the cell asking.
TEST(DataGrid, ColumnItemsOrTheEventsAnswer)
{
    TVelaDataGrid grid;
    // With no column items and no handler there is nothing to offer, so null is returned.
    EXPECT_EQ(grid.GetColumnCellItems(2, 3), nullptr);
    grid.OnCellGetComboItems = [](const TGdCustomDataGrid&, int col, int row, std::vector<WideString>& items) {
        // The answer encodes the asking column and row as single digits, so (2, 3) gives "列2行3".
        items = {u"列" + WideString(1, static_cast<char16_t>(u'0' + col)) + u"行" + WideString(1, static_cast<char16_t>(u'0' + row))};
    };
    ASSERT_NE(grid.GetColumnCellItems(2, 3), nullptr);
    EXPECT_EQ(*grid.GetColumnCellItems(2, 3), std::vector<WideString>{u"列2行3"});
    // A column's own items win over the event's answer.
    grid.DataColumn(2).CellItems() = {u"甲", u"乙"};
    EXPECT_TRUE(grid.DataColumn(2).HasCellItems());
    EXPECT_EQ(*grid.GetColumnCellItems(2, 3), (std::vector<WideString>{u"甲", u"乙"}));
    // Touching CellItems makes an empty list, but HasCellItems stays false until it holds entries.
    grid.DataColumn(3).CellItems();
    EXPECT_FALSE(grid.DataColumn(3).HasCellItems()) << "an empty list made on first use";
}

TEST(DataGrid, SetCellTypeAndTypedAccess)
{
    TVelaDataGrid grid;
    grid.SetCellType(1, 1, cellCheckBox);
    EXPECT_NO_THROW(grid.CheckBoxCells(1, 1));
    // The 0x80 bit is ignored, so this still makes a combo box cell.
    grid.SetCellType(1, 1, static_cast<TGdCellType>(cellComboBox | 0x80));
    EXPECT_NO_THROW(grid.ComboBoxCells(1, 1)) << "only the low 7 bits choose";
    // cellDefault removes the cell's own class, leaving the column's.
    grid.SetCellType(1, 1, cellDefault);
    EXPECT_EQ(grid.GetOwnCellClass(1, 1), nullptr);

    grid.SetCellType(2, 1, cellRadioBox);
    grid.SetCellType(3, 1, cellNumberSpin);
    EXPECT_NO_THROW(grid.RadioBoxCells(2, 1));
    EXPECT_NO_THROW(grid.NumberSpinCells(3, 1));

    const struct {
        std::function<void()> Access;
        const char16_t* Message;
    } refused[] = {
        {[&] { grid.CheckBoxCells(4, 2); }, u"无效的类型转换: 单元格 D2 不是 TGdCheckBoxCell"},
        {[&] { grid.ComboBoxCells(2, 1); }, u"无效的类型转换: 单元格 B1 不是 TGdComboBoxCell"},
        {[&] { grid.RadioBoxCells(3, 1); }, u"无效的类型转换: 单元格 C1 不是 TGdRadioBoxCell"},
        {[&] { grid.NumberSpinCells(1, 1); }, u"无效的类型转换: 单元格 A1 不是 TGdNumberSpinCell"},
    };
    for (const auto& c : refused) {
        try {
            c.Access();
            ADD_FAILURE() << "no error for " << WideToUtf8(c.Message);
        } catch (const EGdError& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
    }
    // D2, asked for as a check box, is still made, as the column's text box class.
    EXPECT_NE(dynamic_cast<TGdTextBoxCell*>(grid.FindCell(4, 2)), nullptr) << "the cell asked for is made as its class";
}

// A grid computing with another grid's registry (as a footer does under its grid): its formulas
// read the owner's cells, and it leaves the registry to its owner.
TEST(DataGrid, SharedFormulaRegistry)
{
    TTestSheet s(5, 5);
    s.Enter(u"A1", u"5");
    {
        TVelaDataGrid footer;
        // The footer computes with the sheet's host, so its A1 refers to the sheet's A1: 5 × 2 =
        // 10, and then 12 once A1 becomes 6.
        footer.SetSharedFormulaHost(s.Grid.GetFormulaHost());
        footer.Cells(1, 1).SetEditText(u"=A1*2");
        EXPECT_EQ(footer.Cells(1, 1).GetText(), u"10");
        s.Enter(u"A1", u"6");
        EXPECT_EQ(footer.Cells(1, 1).GetText(), u"12");
        // Dropping the shared host is refused while a footer cell still holds a formula.
        EXPECT_THROW(footer.SetSharedFormulaHost(nullptr), EGdError) << "not while a cell holds a formula";
    }
    // After the footer is destroyed the sheet's own registry still computes: 6 + 1 = 7.
    s.Enter(u"B1", u"=A1+1");
    EXPECT_EQ(s.Text(u"B1"), u"7") << "the owner's registry lives on";
}
