// Inserting and deleting 100 rows at the top of a sheet of 10,000 to 100,000 rows holding ten
// cells per row (1,000,000 cells at 100,000 rows) and 1,000 two-by-two merges spread over it.
// The cost per operation must grow no worse than linearly in the rows that move.
#include "cells/GdStdCells.h"
#include "grid/GXGrid.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int CellsPerRow = 10;
constexpr int MergeCount = 1000;
constexpr int RowsMoved = 100;

std::unique_ptr<TGdCustomGrid> MakeBenchSheet(int rows)
{
    auto grid = std::make_unique<TGdCustomGrid>(StandardCellClasses());
    grid->SetColCount(CellsPerRow + 3);
    grid->SetRowCount(rows + 1);
    grid->BeginUpdate();
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= CellsPerRow; ++col) grid->Cells(col, row).SetAsFloat(row + col);
    const int step = rows / MergeCount;
    for (int i = 0; i < MergeCount; ++i) {
        const int top = 2 + i * step;
        grid->MergeCells({CellsPerRow + 1, top, CellsPerRow + 2, top + 1});
    }
    grid->EndUpdate(false);
    return grid;
}

void BM_InsertDeleteRowsAtTop(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const auto grid = MakeBenchSheet(rows);
    for (auto _ : state) {
        grid->InsertRows(1, RowsMoved);
        grid->DeleteRows(1, RowsMoved);
        // A layout query after each change, as a repaint would make.
        benchmark::DoNotOptimize(grid->GetRowHeightList().SumSizes(0, rows));
    }
    state.counters["cells"] = static_cast<double>(grid->GetCellStore().CellCount());
    state.counters["merges"] = grid->GetUnions().GetCount();
    state.SetItemsProcessed(2 * state.iterations());
    state.SetLabel("per item: one insert or delete of 100 rows");
}
BENCHMARK(BM_InsertDeleteRowsAtTop)->Arg(10000)->Arg(30000)->Arg(100000)->ArgName("rows")->Unit(benchmark::kMicrosecond);

} // namespace
