// Opening the format cells dialog's number, alignment, font and border pages on a whole-sheet
// selection (Ctrl+A): loading reads the cells the sheet stores, so the time follows them
// (none, one, 10^4, 10^5, 10^6), not the sheet's area (the largest grid), and creates no cell.
#include "app/GdGridStyleDialog.h"
#include "core/GdGridLimits.h"
#include "platform/headless/FixedTextMetrics.h"
#include "platform/headless/ScriptedPrompts.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int FilledColumns = 100;

void BM_LoadFormatPages(benchmark::State& state)
{
    const int cells = static_cast<int>(state.range(0));
    TGdFormulaCalcGraph graph;
    TScriptedPrompts prompts;
    const TGdFixedTextMetrics metrics;
    std::unique_ptr<TVelaDataGrid> sheet = MakeSheet(graph, {&prompts, nullptr, &metrics});
    // The largest grid: 17 billion positions, whatever the number of stored cells.
    sheet->SetColCount(sheet->GetFixedColCount() + GdMaxClientCols);
    sheet->SetRowCount(sheet->GetFixedRowCount() + GdMaxClientRows);
    for (int i = 0; i < cells; ++i) {
        TGdCell& cell = sheet->Cells(1 + i % FilledColumns, 1 + i / FilledColumns);
        cell.SetAsFloat(i);
        // A few formats and fonts, so that the pages read differences too.
        if (i % 7 == 0) cell.ChangeStyle([](TGdGridStyle& style) { style.SetFormatString(u"0.00"); });
    }
    sheet->GetSelection().SelectAll();
    const std::size_t stored = sheet->GetCellStore().CellCount();
    for (auto _ : state) {
        TGdGridStyleDialog dialog(prompts, *sheet, spNumber);
        for (const int page : {spNumber, spAlignment, spFont, spBorder}) dialog.ActivatePage(page);
        benchmark::DoNotOptimize(dialog.Number.Category());
    }
    if (sheet->GetCellStore().CellCount() != stored) state.SkipWithError("loading the pages created cells");
    state.counters["cells"] = static_cast<double>(stored);
    state.SetItemsProcessed(state.iterations() * std::max<std::int64_t>(1, cells));
}

BENCHMARK(BM_LoadFormatPages)->Arg(0)->Arg(1)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
