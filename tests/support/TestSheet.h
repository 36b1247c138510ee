#pragma once

#include "core/GdCellNames.h"
#include "grid/GXGrid.h"
#include "history/GdGridUnRedo.h"
#include "platform/headless/ScriptedPrompts.h"
#include "support/GridState.h"
#include "support/TestGrid.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/GdFormulas.h"
#include "workbook/VelaSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A sheet as the application makes it, with its workbook's recalculation graph, edit history and
// scripted prompts. Cells are reached by grid position (column and row counted from the headers,
// so A1 is (1, 1)), as TGdCustomGrid::Cells takes them, or by name ("B2").
class TTestSheet {
public:
    // The grid's own counts, or the given ones (headers included).
    TTestSheet() { Grid.OnCellValueChanged2 = [this](TGdCustomGrid&, int col, int row) { ++Changes[{col, row}]; }; }
    TTestSheet(int cols, int rows) : TTestSheet()
    {
        Grid.SetColCount(cols);
        Grid.SetRowCount(rows);
    }

    TGdCell& At(int col, int row) { return Grid.Cells(col, row); }
    TGdCell& At(std::u16string_view name) { return At(Position(name).first, Position(name).second); }
    // Commits text as the in-place editor does.
    void Enter(int col, int row, std::u16string_view text) { At(col, row).SetEditText(text); }
    void Enter(std::u16string_view name, std::u16string_view text) { At(name).SetEditText(text); }
    WideString Text(int col, int row) { return At(col, row).GetText(); }
    WideString Text(std::u16string_view name) { return At(name).GetText(); }
    // How often the grid reported the cell's value changed.
    int ChangesOf(int col, int row) const
    {
        const auto found = Changes.find({col, row});
        return found == Changes.end() ? 0 : found->second;
    }
    int ChangesOf(std::u16string_view name) const { return ChangesOf(Position(name).first, Position(name).second); }
    TGdDataGridFormulas& Formulas() const { return dynamic_cast<TGdDataGridFormulas&>(*Grid.GetFormulaHost()); }
    std::size_t CycleReports() const
    {
        std::size_t count = 0;
        for (const TScriptedPrompts::TRecord& record : Prompts.Records()) count += record.Text == u"公式存在循环引用";
        return count;
    }

    TScriptedPrompts Prompts;
    TVelaGridCommandHistory History; // outlives the grid, which leaves it when destroyed
    TGdFormulaCalcGraph Graph;
    const std::unique_ptr<TVelaDataGrid> Sheet = MakeSheet(Graph, {&Prompts, &History, &TestTextMetrics()});
    TGdCustomGrid& Grid = *Sheet;
    std::map<std::pair<int, int>, int> Changes;

private:
    static std::pair<int, int> Position(std::u16string_view name)
    {
        const std::optional<TGdCellName> cell = ParseCellName(name);
        if (!cell) throw std::invalid_argument("not a cell name");
        return {cell->Col, cell->Row};
    }
};

// Runs Action, then checks that undoing it gives back everything a user sees of the grid and
// redoing it repeats it exactly; Label names the case in failures. Returns the state after Action.
inline std::vector<std::string> ExpectUndoRedoRoundTrip(TGdCustomGrid& grid, TVelaGridCommandHistory& history,
                                                        const std::function<void()>& Action,
                                                        const std::string& Label = {})
{
    const std::vector<std::string> before = GridState(grid);
    Action();
    const std::vector<std::string> after = GridState(grid);
    EXPECT_NE(after, before) << Label << ": the action changes nothing";
    history.Undo();
    EXPECT_EQ(GridState(grid), before) << Label << ": undone";
    history.Redo();
    EXPECT_EQ(GridState(grid), after) << Label << ": redone";
    return after;
}

inline std::vector<std::string> ExpectUndoRedoRoundTrip(TTestSheet& sheet, const std::function<void()>& Action,
                                                        const std::string& Label = {})
{
    return ExpectUndoRedoRoundTrip(sheet.Grid, sheet.History, Action, Label);
}
