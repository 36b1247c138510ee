// Saving and loading native workbook files in memory. A save visits the stored cells only: a
// 65,536 x 256 sheet holding 1,000 cells costs what a sheet of those 1,000 cells alone costs.
// The whole-program comparison with other spreadsheet programs is bench/vela_file_compare.py.
#include "BenchMillionCells.h"
#include "BenchSheet.h"

#include "io/GdGridFile.h"

#include <benchmark/benchmark.h>

namespace {

// Cells numbers, texts and a formula every tenth; Spread places them over the whole sheet.
void FillCells(TBenchSheet& sheet, int cells, int rows, int cols)
{
    for (int i = 0; i < cells; ++i) {
        const int col = (i * 37) % cols;
        const int row = static_cast<int>((static_cast<long long>(i) * rows) / cells);
        TGdCell& cell = sheet.At(col, row);
        if (i % 10 == 9)
            cell.SetFormula(u"=A1+1");
        else if (i % 2 == 0)
            cell.SetAsFloat(i * 1.5);
        else
            cell.SetAsWideString(u"文本" + Number(i));
    }
}

void SaveSheet(benchmark::State& state, int rows, int cols)
{
    TBenchSheet sheet(rows);
    sheet.Grid.SetColCount(cols + 1);
    FillCells(sheet, 1000, rows, cols);
    for (auto _ : state) {
        TGdMemoryStream stream;
        SaveGridToStream(sheet.Grid, stream, false);
        benchmark::DoNotOptimize(stream.Bytes().data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_SaveThousandCellsDense(benchmark::State& state) { SaveSheet(state, 40, 25); }
BENCHMARK(BM_SaveThousandCellsDense);

void BM_SaveThousandCellsIn65536x256(benchmark::State& state) { SaveSheet(state, 65536, 256); }
BENCHMARK(BM_SaveThousandCellsIn65536x256);

void BM_SaveMillionCells(benchmark::State& state)
{
    TMillionCells big;
    for (auto _ : state) {
        TGdMemoryStream stream;
        SaveGridToStream(big.sheet.Grid, stream, false);
        benchmark::DoNotOptimize(stream.Bytes().data());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_SaveMillionCells)->Unit(benchmark::kMillisecond);

// Also reports the loaded sheet's heap per cell (sheet_bytes_per_cell), against which a load's
// peak is measured.
void BM_LoadMillionCells(benchmark::State& state)
{
    TMillionCells big;
    TBenchSheet target(1);
    std::size_t sheetBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        target.Grid.ClearAll();
        const std::size_t before = HeapInUse();
        state.ResumeTiming();
        big.bytes.SetPosition(0);
        LoadGridFromStream(target.Grid, big.bytes);
        state.PauseTiming();
        sheetBytes = HeapInUse() - before;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
    state.counters["sheet_bytes_per_cell"] = static_cast<double>(sheetBytes) / 1e6;
}
BENCHMARK(BM_LoadMillionCells)->Unit(benchmark::kMillisecond);

} // namespace
