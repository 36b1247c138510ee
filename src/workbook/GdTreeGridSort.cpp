// Sorting a tree grid by columns, and the formula functions that sum the top-level nodes.
#include "workbook/GdTreeGrid.h"

#include "core/GdGridLimits.h"
#include "grid/model/GdRowOrder.h"
#include "workbook/GdFormulas.h"
#include "workbook/VelaSheet.h"

#include <cmath>
#include <cstdlib>

// Both columns are validated first.
void TGdCustomTreeGrid::SortColumns(int FromCol, int ToCol, bool Ascending)
{
    CheckPosition(FromCol, 0);
    CheckPosition(ToCol, 0);
    // The key columns run from FromCol to ToCol in either direction: FromCol 5, ToCol 3 gives
    // three keys, step -1, so the keys are 5, 4, 3.
    std::vector<int> keys(static_cast<std::size_t>(std::abs(ToCol - FromCol)) + 1);
    const int step = ToCol < FromCol ? -1 : 1;
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = FromCol + step * static_cast<int>(i);
    const int direction = Ascending ? 1 : -1;
    if (OnSortRowCompare) {
        FTree->SortSiblings([&](const TGdTreeNode& A, const TGdTreeNode& B) {
            // Multiplying by direction flips the order for descending, and the strict "< 0" makes
            // equal rows compare as not less.
            return CompareRows(keys, A.GetRow(), B.GetRow()) * direction < 0;
        }, GetProgress());
    } else {
        // The keys of the tree's rows are read once: comparing them then stays inside a few
        // arrays instead of reaching two rows' cells at every step.
        const TGdRowSortKeys rowKeys(GetCellStore(), keys, FFirstTreeRow, FTree->Count());
        FTree->SortSiblings([&](const TGdTreeNode& A, const TGdTreeNode& B) {
            // Here nodes are compared by their flat Index, not their row, matching a key table
            // built from the first tree row for Count() rows.
            return rowKeys.Compare(A.Index(), B.Index()) * direction < 0;
        }, GetProgress());
    }
    // Only the first key column gets the sort mark, and only when it is not a fixed column.
    if (FromCol >= GetFixedColCount()) DataColumn(FromCol).SetSortType(Ascending ? cstAscending : cstDescending);
    InvalidateGrid();
}

// Count is every top-level node, including those whose cell is empty or not a number. With three
// top-level rows holding 10, nothing and 20, Sum is 30, Count is 3, and AvgNodes gives 10.
void TGdCustomTreeGrid::SumTopLevel(int Col, double& Sum, int& Count) const
{
    Sum = 0;
    const TGdTreeNode* root = FTree->Root();
    Count = root->ChildCount();
    for (int i = 0; i < Count; ++i) {
        const TGdCell* cell = FindCell(Col, root->Children(i)->GetRow());
        if (cell && cell->IsNumeric()) Sum += cell->GetAsFloat();
    }
}

namespace {

// A number argument rounded to a whole number, or nothing when it is beyond the int range.
std::optional<int> RoundedArgument(const TGdFormulaValue& Value)
{
    // std::round rounds halves away from zero, so 2.5 becomes 3. A NaN fails both comparisons and
    // so also gives nothing.
    const double rounded = std::round(Value.Number);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return std::nullopt;
    return static_cast<int>(rounded);
}

} // namespace

void TGdCustomTreeGrid::RegisterTreeFunction(TGdUserFunctionList& Functions, WideStringView Name, bool Average)
{
    using enum TGdFuncParamType;
    // The first argument is the level, the second the absolute column index, fixed columns
    // included.
    auto sum = [this, Average](TGdFormulaFunctionCaller& Caller, std::span<const TGdFormulaValue> Args, TGdFormulaValue& Result) {
        const std::optional<int> level = RoundedArgument(Args[0]);
        const std::optional<int> col = RoundedArgument(Args[1]);
        // A column that is missing or beyond the int range also gives the reference error.
        if (!col || *col < 0 || *col >= GetColCount()) {
            Result = TGdFormulaValue::FromError(TGdFormulaError::feRef);
            return;
        }
        // The formula reads the whole column: it recalculates when a cell there changes or rows move.
        const int clientCol = *col - GetFixedColCount();
        // Fixed columns register no reference.
        if (Caller.ReadReferences && clientCol >= 0)
            Caller.ReadReferences->push_back(TGdFormulaValue::AreaRef(-1, clientCol, 0, clientCol, GdMaxClientRows - 1));
        // Only level 0 is summed; any other level, including one beyond the int range, gives 0.
        if (level != 0) {
            Result = TGdFormulaValue::FromNumber(0);
            return;
        }
        double total = 0;
        int count = 0;
        SumTopLevel(*col, total, count);
        // An average over no top-level nodes gives 0 instead of dividing by zero.
        Result = TGdFormulaValue::FromNumber(!Average ? total : count > 0 ? total / count : 0);
    };
    // Exactly two number arguments and a number result, with a description text for the function
    // list.
    Functions.Add({Name, {ptNumber, ptNumber}, std::move(sum), 2, 2, ptNumber,
                   Average ? u"树的顶层节点在某列的平均值" : u"树的顶层节点在某列的合计"});
}

void TGdCustomTreeGrid::RegisterTreeFunctions(TGdUserFunctionList& Functions)
{
    RegisterTreeFunction(Functions, u"SumNodes", false);
    RegisterTreeFunction(Functions, u"AvgNodes", true);
}

std::unique_ptr<TGdTreeGrid> MakeTreeGrid(TGdFormulaCalcGraph& Graph, const TVelaSheetServices& Services)
{
    IGdPrompts* prompts = Services.Prompts;
    TGdDataGridFormulas* registry = nullptr;
    // The factory stores the registry it builds in registry. The registration below dereferences
    // it, so the factory must have run while the grid was constructed.
    auto grid = std::make_unique<TGdTreeGrid>([&Graph, prompts, &registry](TGdCustomDataGrid& Grid) {
        auto formulas = PrepareSheetFormulas(std::make_unique<TGdDataGridFormulas>(Grid, Graph), Grid, prompts);
        registry = formulas.get();
        return formulas;
    });
    grid->RegisterTreeFunctions(*registry->UserFunctions());
    ApplySheetServices(*grid, Services);
    return grid;
}
