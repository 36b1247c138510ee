// Recalculation of formula cells in a grid: a long chain changed at its head, a table of row sums
// and their total with single numbers changed, and loading a long chain (compiling it and
// calculating it for the first time). bench/hyperformula_compare.js runs the same workloads.
#include "grid/GXGrid.h"
#include "platform/TextCodec.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int ChainLength = 100000;
constexpr int LongChainLength = 1000000;
constexpr int TableRows = 2000;
constexpr int TableCols = 50;
constexpr int ChangesPerPass = 1000;

// A sheet with its formula registry; cells are addressed by client column and row.
class TBenchSheet {
public:
    TBenchSheet() { Grid.SetRowCount(LongChainLength + 1); }
    TGdCell& At(int col, int row) { return Grid.Cells(col + 1, row + 1); }
    void RecalcAll() { Grid.GetFormulaHost()->RecalcAll(); }

    TGdFormulaCalcGraph Graph;
    const std::unique_ptr<TGdCustomGrid> Sheet = MakeSheet(Graph, {});
    TGdCustomGrid& Grid = *Sheet;
};

WideString Number(int value) { return Utf8ToWide(std::to_string(value)); }

// A1 = 1, A2 = A1+1, ... entered as a file is loaded, then calculated.
void LoadChain(TBenchSheet& sheet, int length = ChainLength)
{
    sheet.Grid.BeginUpdate();
    sheet.At(0, 0).SetAsInteger(1);
    for (int row = 1; row < length; ++row) sheet.At(0, row).SetFormula(u"A" + Number(row) + u"+1");
    sheet.Grid.EndUpdate(false);
    sheet.RecalcAll();
}

void BM_ChainChangeHead(benchmark::State& state)
{
    TBenchSheet sheet;
    LoadChain(sheet);
    TGdCell& head = sheet.At(0, 0);
    TGdCell& last = sheet.At(0, ChainLength - 1);
    int value = 1;
    for (auto _ : state) {
        head.SetAsInteger(++value);
        benchmark::DoNotOptimize(last.GetAsFloat());
    }
    if (last.GetAsFloat() != value + ChainLength - 1) state.SkipWithError("wrong chain result");
}
BENCHMARK(BM_ChainChangeHead)->Unit(benchmark::kMillisecond);

// 2,000 rows of 50 numbers, a SUM per row, and the SUM of the sums; each pass changes 1,000
// numbers one by one.
void BM_TableThousandChanges(benchmark::State& state)
{
    TBenchSheet sheet;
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
        auto sheet = std::make_unique<TBenchSheet>();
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
        auto sheet = std::make_unique<TBenchSheet>();
        LoadChain(*sheet, LongChainLength);
        if (sheet->At(0, LongChainLength - 1).GetAsFloat() != LongChainLength) state.SkipWithError("wrong chain result");
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadMillionChain)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
