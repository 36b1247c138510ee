// Cutting a sheet into pages: 10,000, 100,000 and 1,000,000 rows of ten columns with a value in
// the last cell, on A4 at 600 dpi. The cost should grow linearly with the rows.
#include "BenchSheet.h"

#include "cells/GdDataGrid.h"
#include "platform/headless/RecordingPrinter.h"
#include "print/GdPaginate.h"
#include "print/GdPrintReport.h"

#include <benchmark/benchmark.h>

static void BM_Paginate(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TBenchSheet sheet(rows);
    sheet.Grid.SetColCount(11);
    sheet.At(9, rows - 1).SetEditText(u"last");
    sheet.Grid.SetRowHeights(1 + rows / 3, 1, 60, true);
    TGdCustomPageSetup& setup = dynamic_cast<TGdCustomDataGrid&>(sheet.Grid).GetPageSetup();
    TGdRecordingPrinter printer(600, 600);
    for (auto _ : state) {
        TGdPrintReport report(sheet.Grid, setup);
        BuildReport(report, printer);
        benchmark::DoNotOptimize(report.PageCount());
    }
    state.SetComplexityN(rows);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_Paginate)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
