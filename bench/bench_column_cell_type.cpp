// Re-typing a data grid's column of N filled cells by its CellType (each cell re-made as a check
// box keeping its value), beside entering the same N cells as a user's commits. Two sizes show
// the time per cell staying flat: re-typing is linear in the column's cells.
#include "cells/VelaDataGrid.h"
#include "platform/TextCodec.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

struct TColumnSheet {
    explicit TColumnSheet(int rows) { Sheet->SetRowCount(rows + 1); }
    void Fill(int rows)
    {
        for (int row = 1; row <= rows; ++row) Sheet->EnterCellText(1, row, Utf8ToWide(std::to_string(row % 2)));
    }

    TGdFormulaCalcGraph Graph;
    const std::unique_ptr<TVelaDataGrid> Sheet = MakeSheet(Graph, {});
};

void SetTimePerCell(benchmark::State& state)
{
    // Seconds per cell (shown with an SI prefix: "150n" is 150 ns).
    state.counters["time_per_cell"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EnterColumn(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_unique<TColumnSheet>(rows);
        state.ResumeTiming();
        sheet->Fill(rows);
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    SetTimePerCell(state);
}
BENCHMARK(BM_EnterColumn)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RetypeColumn(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_unique<TColumnSheet>(rows);
        sheet->Fill(rows);
        state.ResumeTiming();
        sheet->Sheet->DataColumn(1).SetCellType(cellCheckBox);
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    SetTimePerCell(state);
}
BENCHMARK(BM_RetypeColumn)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
