// Formatting whole lines of the start-up sheet (256 columns x 65,536 rows) holding 1,000 cells:
// bold on column A and on the whole sheet (Ctrl+A), then saving it. Whole lines keep the format
// as line formats, so time and heap follow the stored cells. The reference formats a block of
// 255 columns x 8,192 rows, which is not whole lines and so makes a cell per position: what
// formatting the whole sheet cost when every position became a cell (x8 for the sheet).
#include "BenchSheet.h"
#include "io/GdGridFile.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

constexpr int StartupCols = 256;
constexpr int StartupRows = 65536;

std::unique_ptr<TBenchSheet> StartupSheetWithCells()
{
    auto sheet = std::make_unique<TBenchSheet>(StartupRows);
    sheet->Grid.SetColCount(StartupCols + 1);
    for (int i = 0; i < 1000; ++i) sheet->Grid.Cells(1 + (i * 37) % StartupCols, 1 + (i * 6553) % StartupRows).SetAsFloat(i);
    return sheet;
}

// Times Format on a fresh sheet; counts the cells and heap bytes it added.
void RunFormat(benchmark::State& state, const std::function<void(TGdGridSelection&)>& Format)
{
    std::size_t cellsAdded = 0;
    std::size_t heapAdded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TBenchSheet> sheet = StartupSheetWithCells();
        const std::size_t cells = sheet->Grid.GetCellStore().CellCount();
        const std::size_t heap = HeapInUse();
        state.ResumeTiming();
        Format(sheet->Grid.GetSelection());
        state.PauseTiming();
        cellsAdded = sheet->Grid.GetCellStore().CellCount() - cells;
        heapAdded = HeapInUse() - heap;
        sheet.reset();
        state.ResumeTiming();
    }
    state.counters["cells_added"] = static_cast<double>(cellsAdded);
    state.counters["heap_added"] = benchmark::Counter(static_cast<double>(heapAdded), benchmark::Counter::kDefaults,
                                                      benchmark::Counter::kIs1024);
}

void BM_BoldColumnA(benchmark::State& state)
{
    RunFormat(state, [](TGdGridSelection& selection) {
        selection.SelectColumns(1, 1);
        selection.SetBold(true);
    });
}
BENCHMARK(BM_BoldColumnA)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BoldWholeSheet(benchmark::State& state)
{
    RunFormat(state, [](TGdGridSelection& selection) {
        selection.SelectAll();
        selection.SetBold(true);
    });
}
BENCHMARK(BM_BoldWholeSheet)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BoldBlockCellByCell(benchmark::State& state)
{
    RunFormat(state, [](TGdGridSelection& selection) {
        selection.SelectRange(1, 1, StartupCols - 1, StartupRows / 8);
        selection.SetBold(true);
    });
}
BENCHMARK(BM_BoldBlockCellByCell)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SaveBoldSheet(benchmark::State& state)
{
    std::unique_ptr<TBenchSheet> sheet = StartupSheetWithCells();
    sheet->Grid.GetSelection().SelectAll();
    sheet->Grid.GetSelection().SetBold(true);
    std::size_t bytes = 0;
    for (auto _ : state) {
        TGdMemoryStream stream;
        SaveGridToStream(sheet->Grid, stream, true);
        bytes = static_cast<std::size_t>(stream.GetSize());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveBoldSheet)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
