// Formatting ten whole columns of a 65,536-row sheet through the selection: bold, a background
// and a number format. Fonts belong to cells, so every row of the columns gets a cell; the time
// and the heap bytes added must stay proportional to the cells touched.
#include "cells/GdStdCells.h"
#include "grid/GXGrid.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

constexpr int Rows = 65536;
constexpr int Columns = 10;

std::size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_FormatTenWholeColumns(benchmark::State& state)
{
    std::size_t added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<TGdCustomGrid>(StandardCellClasses());
        grid->SetColCount(Columns + 1);
        grid->SetRowCount(Rows + 1);
        const std::size_t before = HeapInUse();
        state.ResumeTiming();

        TGdGridSelection& selection = grid->GetSelection();
        selection.SelectColumns(1, Columns);
        selection.SetBold(true);
        selection.SetBgColor(0x00CCFFFF);
        selection.SetFormatString(u"#,##0.00");

        state.PauseTiming();
        added = HeapInUse() - before;
        grid.reset();
        state.ResumeTiming();
    }
    const double cells = static_cast<double>(Rows) * Columns;
    state.counters["cells"] = cells;
    state.counters["heap_bytes_added"] = static_cast<double>(added);
    state.counters["bytes_per_cell"] = static_cast<double>(added) / cells;
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(cells));
}
BENCHMARK(BM_FormatTenWholeColumns)->Unit(benchmark::kMillisecond);

} // namespace
