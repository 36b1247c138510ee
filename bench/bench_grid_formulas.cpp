// Recalculation of formula cells in a grid: chains of 100,000 and 1,000,000 formulas changed at
// their heads, a table of row sums and their total with single numbers changed, loading a long
// chain (compiling it and calculating it for the first time), and a block of a million formulas
// copied down ten columns (loading, first calculation, one changed input). The loads report the
// heap bytes each formula cell costs beyond a number cell. bench/hyperformula_compare.js runs the
// same workloads (the million-formula chain only loaded).
#include "BenchSheet.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>

namespace {

constexpr int ChainLength = 100000;
constexpr int LongChainLength = 1000000;
constexpr int TableRows = 2000;
constexpr int TableCols = 50;
constexpr int ChangesPerPass = 1000;
constexpr int BlockRows = 100000;
constexpr int BlockCols = 10;
constexpr int BlockFirstCol = 3; // D: the inputs are in A, B and C

// The heap bytes a formula cell costs beyond a number cell: Load fills a sheet with cells formula
// cells (and whatever they read); the same count of number cells in one column is measured beside it.
template <typename LoadFormulas>
void ReportBytesPerFormula(benchmark::State& state, std::size_t cells, LoadFormulas&& Load)
{
    {
        auto sheet = std::make_unique<TBenchSheet>(LongChainLength);
        const std::size_t empty = HeapInUse();
        sheet->Grid.BeginUpdate();
        for (std::size_t row = 0; row < cells; ++row) sheet->At(0, static_cast<int>(row)).SetAsInteger(1);
        sheet->Grid.EndUpdate(false);
        state.counters["number_cell_bytes"] = static_cast<double>(HeapInUse() - empty) / static_cast<double>(cells);
    }
    auto sheet = std::make_unique<TBenchSheet>(LongChainLength);
    const std::size_t empty = HeapInUse();
    Load(*sheet);
    const double formulaCell = static_cast<double>(HeapInUse() - empty) / static_cast<double>(cells);
    state.counters["formula_cell_bytes"] = formulaCell;
    state.counters["bytes_beyond_cell"] = formulaCell - state.counters["number_cell_bytes"];
}

// A1 = 1, A2 = A1+1, ... entered as a file is loaded, then calculated.
void LoadChain(TBenchSheet& sheet, int length = ChainLength)
{
    sheet.Grid.BeginUpdate();
    sheet.At(0, 0).SetAsInteger(1);
    for (int row = 1; row < length; ++row) sheet.At(0, row).SetFormula(u"A" + Number(row) + u"+1");
    sheet.Grid.EndUpdate(false);
    sheet.RecalcAll();
}

// The head of a chain changes: every formula of the chain recalculates.
void ChangeChainHead(benchmark::State& state, int length)
{
    TBenchSheet sheet(LongChainLength);
    LoadChain(sheet, length);
    TGdCell& head = sheet.At(0, 0);
    TGdCell& last = sheet.At(0, length - 1);
    int value = 1;
    for (auto _ : state) {
        head.SetAsInteger(++value);
        benchmark::DoNotOptimize(last.GetAsFloat());
    }
    if (last.GetAsFloat() != value + length - 1) state.SkipWithError("wrong chain result");
}

void BM_ChainChangeHead(benchmark::State& state) { ChangeChainHead(state, ChainLength); }
BENCHMARK(BM_ChainChangeHead)->Unit(benchmark::kMillisecond);

void BM_MillionChainChangeHead(benchmark::State& state) { ChangeChainHead(state, LongChainLength); }
BENCHMARK(BM_MillionChainChangeHead)->Unit(benchmark::kMillisecond);

// 2,000 rows of 50 numbers, a SUM per row, and the SUM of the sums; each pass changes 1,000
// numbers one by one.
void BM_TableThousandChanges(benchmark::State& state)
{
    TBenchSheet sheet(LongChainLength);
    sheet.Grid.BeginUpdate();
    for (int row = 0; row < TableRows; ++row) {
        for (int col = 0; col < TableCols; ++col) sheet.At(col, row).SetAsInteger(row + col);
        sheet.At(TableCols, row).SetFormula(u"SUM(A" + Number(row + 1) + u":AX" + Number(row + 1) + u")");
    }
    TGdCell& total = sheet.At(TableCols + 1, 0);
    total.SetFormula(u"SUM(AY1:AY" + Number(TableRows) + u")");
    sheet.Grid.EndUpdate(false);
    sheet.RecalcAll();
    int change = 0;
    for (auto _ : state) {
        for (int i = 0; i < ChangesPerPass; ++i, ++change)
            sheet.At(change % TableCols, (change * 7) % TableRows).SetAsInteger(change);
        benchmark::DoNotOptimize(total.GetAsFloat());
    }
}
BENCHMARK(BM_TableThousandChanges)->Unit(benchmark::kMillisecond);

void BM_LoadChain(benchmark::State& state)
{
    for (auto _ : state) {
        auto sheet = std::make_unique<TBenchSheet>(LongChainLength);
        LoadChain(*sheet);
        benchmark::DoNotOptimize(sheet->At(0, ChainLength - 1).GetAsFloat());
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadChain)->Unit(benchmark::kMillisecond);

// A million formulas, calculated without recursion along the chain.
void BM_LoadMillionChain(benchmark::State& state)
{
    for (auto _ : state) {
        auto sheet = std::make_unique<TBenchSheet>(LongChainLength);
        LoadChain(*sheet, LongChainLength);
        if (sheet->At(0, LongChainLength - 1).GetAsFloat() != LongChainLength) state.SkipWithError("wrong chain result");
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadMillionChain)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MillionChainMemory(benchmark::State& state)
{
    for (auto _ : state)
        ReportBytesPerFormula(state, LongChainLength, [](TBenchSheet& sheet) { LoadChain(sheet, LongChainLength); });
}
BENCHMARK(BM_MillionChainMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Columns A, B and C hold numbers; D to M hold "=A{r}*B{r}+C{r-1}" on every row from 2 (as a
// formula copied over the block), entered as a file is loaded. Not yet calculated.
void EnterBlock(TBenchSheet& sheet)
{
    sheet.Grid.BeginUpdate();
    for (int row = 0; row <= BlockRows; ++row) {
        sheet.At(0, row).SetAsInteger(row % 7);
        sheet.At(1, row).SetAsInteger(row % 5);
        sheet.At(2, row).SetAsInteger(row % 3);
    }
    for (int row = 1; row <= BlockRows; ++row) {
        const WideString formula = u"A" + Number(row + 1) + u"*B" + Number(row + 1) + u"+C" + Number(row);
        for (int col = 0; col < BlockCols; ++col) sheet.At(BlockFirstCol + col, row).SetFormula(formula);
    }
    sheet.Grid.EndUpdate(false);
}

double BlockCell(TBenchSheet& sheet, int row) { return sheet.At(BlockFirstCol + BlockCols - 1, row).GetAsFloat(); }
double BlockExpected(int row) { return row % 7 * (row % 5) + (row - 1) % 3; }

void BM_BlockLoad(benchmark::State& state)
{
    for (auto _ : state) {
        auto sheet = std::make_unique<TBenchSheet>(LongChainLength);
        EnterBlock(*sheet);
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BlockLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BlockFirstCalc(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_unique<TBenchSheet>(LongChainLength);
        EnterBlock(*sheet);
        state.ResumeTiming();
        sheet->RecalcAll();
        state.PauseTiming();
        if (BlockCell(*sheet, BlockRows) != BlockExpected(BlockRows)) state.SkipWithError("wrong block result");
        sheet.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BlockFirstCalc)->Unit(benchmark::kMillisecond)->Iterations(1);

// One input of the middle row changes: the ten formulas of that row recalculate.
void BM_BlockChangeInput(benchmark::State& state)
{
    TBenchSheet sheet(LongChainLength);
    EnterBlock(sheet);
    sheet.RecalcAll();
    TGdCell& input = sheet.At(0, BlockRows / 2);
    int value = 0;
    for (auto _ : state) {
        input.SetAsInteger(++value);
        benchmark::DoNotOptimize(BlockCell(sheet, BlockRows / 2));
    }
}
BENCHMARK(BM_BlockChangeInput)->Unit(benchmark::kMicrosecond);

void BM_BlockMemory(benchmark::State& state)
{
    for (auto _ : state)
        ReportBytesPerFormula(state, static_cast<std::size_t>(BlockRows) * BlockCols, [](TBenchSheet& sheet) {
            EnterBlock(sheet);
            sheet.RecalcAll();
        });
}
BENCHMARK(BM_BlockMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
