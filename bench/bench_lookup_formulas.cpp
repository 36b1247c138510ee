// Lookups and conditional sums over a table of 100,000 rows (keys in A, values in B): 10,000
// formulas =VLOOKUP(D{r},$A$1:$B$100000,2,FALSE), or =SUMIF($A$1:$A$100000,D{r},$B$1:$B$100000),
// each reading its key from column D. Loading compiles and calculates them once; a change of one
// key recalculates the one formula reading it, which the benchmark counts. The lookup index of
// the key column is reported in bytes. bench/hyperformula_compare.js runs the same workloads at
// the smaller counts (1,000 lookups, 100 conditional sums), which hyperformula finishes in minutes.
#include "BenchSheet.h"

#include "formula/GdCalcExpress.h"
#include "workbook/GdFormulas.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int TableRows = 100000;
constexpr int KeyCol = 3;     // D
constexpr int FormulaCol = 4; // E

int KeyOf(int row) { return (row * 7919) % TableRows; } // spread over the table

// The table, the keys and the formulas, entered as a file is loaded, then calculated.
void Load(TBenchSheet& sheet, const WideString& head, const WideString& tail, int formulas)
{
    sheet.Grid.BeginUpdate();
    for (int row = 0; row < TableRows; ++row) {
        sheet.At(0, row).SetAsInteger(row);
        sheet.At(1, row).SetAsInteger(row * 2);
    }
    for (int row = 0; row < formulas; ++row) {
        sheet.At(KeyCol, row).SetAsInteger(KeyOf(row));
        sheet.At(FormulaCol, row).SetFormula(head + Number(row + 1) + tail);
    }
    sheet.Grid.EndUpdate(false);
    sheet.RecalcAll();
}

const WideString VLookupHead = u"VLOOKUP(D";
const WideString VLookupTail = u",$A$1:$B$" + Number(TableRows) + u",2,FALSE)";
const WideString SumIfHead = u"SUMIF($A$1:$A$" + Number(TableRows) + u",D";
const WideString SumIfTail = u",$B$1:$B$" + Number(TableRows) + u")";

bool Correct(TBenchSheet& sheet, int row) { return sheet.At(FormulaCol, row).GetAsFloat() == KeyOf(row) * 2.0; }

void LoadBenchmark(benchmark::State& state, const WideString& head, const WideString& tail)
{
    const int formulas = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto sheet = std::make_unique<TBenchSheet>(TableRows);
        Load(*sheet, head, tail, formulas);
        state.PauseTiming();
        if (!Correct(*sheet, formulas - 1)) state.SkipWithError("wrong result");
        state.counters["index_bytes"] = static_cast<double>(
            dynamic_cast<TGdDataGridFormulas&>(*sheet->Grid.GetFormulaHost()).Engine().LookupIndexes().MemoryBytes());
        sheet.reset();
        state.ResumeTiming();
    }
}

// One key in the middle changes back and forth; the counter is the number of cells whose value
// changed per key change (the key and its formula).
void ChangeBenchmark(benchmark::State& state, const WideString& head, const WideString& tail)
{
    const int formulas = static_cast<int>(state.range(0));
    TBenchSheet sheet(TableRows);
    Load(sheet, head, tail, formulas);
    int changed = 0;
    sheet.Grid.OnCellValueChanged2 = [&changed](TGdCustomGrid&, int, int) { ++changed; };
    const int row = formulas / 2;
    TGdCell& key = sheet.At(KeyCol, row);
    TGdCell& formula = sheet.At(FormulaCol, row);
    int value = 0;
    std::int64_t changes = 0;
    for (auto _ : state) {
        value = (value + 1) % TableRows;
        key.SetAsInteger(value);
        benchmark::DoNotOptimize(formula.GetAsFloat());
        ++changes;
    }
    if (formula.GetAsFloat() != value * 2.0) state.SkipWithError("wrong result");
    state.counters["cells_changed_per_change"] = static_cast<double>(changed) / static_cast<double>(changes);
}

void BM_VLookupLoad(benchmark::State& state) { LoadBenchmark(state, VLookupHead, VLookupTail); }
BENCHMARK(BM_VLookupLoad)->Arg(10000)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_VLookupChangeKey(benchmark::State& state) { ChangeBenchmark(state, VLookupHead, VLookupTail); }
BENCHMARK(BM_VLookupChangeKey)->Arg(10000)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SumIfLoad(benchmark::State& state) { LoadBenchmark(state, SumIfHead, SumIfTail); }
BENCHMARK(BM_SumIfLoad)->Arg(10000)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SumIfChangeKey(benchmark::State& state) { ChangeBenchmark(state, SumIfHead, SumIfTail); }
BENCHMARK(BM_SumIfChangeKey)->Arg(10000)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
