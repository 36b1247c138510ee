// The print preview at 10,000 and 100,000 rows of ten columns: opening it, a zoom change and a
// margin drag, each a pagination plus painting the pages in view of a 1000 x 800 panel. The cost
// should grow linearly with the rows (the pagination), not with the pages drawn.
#include "BenchSheet.h"

#include "app/VelaPreviewForm.h"
#include "cells/GdDataGrid.h"
#include "platform/GdLocale.h"
#include "platform/headless/FakeWindowHost.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/RecordingPrinter.h"
#include "platform/headless/ScriptedPrompts.h"
#include "print/GdPrintReport.h"
#include "workbook/VelaSheet.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

struct TPreviewBench {
    // The constructor body runs after every member below is built, so the column count, the sample
    // values and the printer resolution are set on objects that already reference one another.
    explicit TPreviewBench(int Rows) : Sheet(Rows)
    {
        Sheet.Grid.SetColCount(11);
        // Every 97th row gets its own index as text, placed in column row % 10; for example, row
        // 194 lands in column 4.
        for (int row = 0; row < Rows; row += 97) Sheet.At(row % 10, row).SetEditText(Number(row));
        Sheet.At(9, Rows - 1).SetEditText(u"last");
        Printer.SetResolution(600, 600);
        GridPrinter.SetGrid(&Sheet.Grid);
    }

    // Members are built in declaration order, and each one after Sheet takes references to members
    // declared before it, so reordering these lines would hand out references to unbuilt objects.
    TBenchSheet Sheet;
    TGdRecordingPrinter Printer;
    TManualClock Clock{46369.5};
    TVelaGridPrinter GridPrinter{Printer, Clock, TGdLocale::ChineseSimplified()};
    TScriptedPrompts Prompts;
    TVelaSheetServices Services{&Prompts};
    TVelaPreviewForm Form{GridPrinter, Prompts, Services};
    TGdFakeWindowHost Host{Form.Panel(), {1000, 800}};
};

// Builds the bench and opens the form once, outside the timed loop; each iteration then runs Step
// with a running count and paints the 1000 x 800 host.
void Run(benchmark::State& State, const std::function<void(TPreviewBench&, int)>& Step)
{
    const int rows = static_cast<int>(State.range(0));
    TPreviewBench bench(rows);
    bench.Form.Open();
    int n = 0;
    for (auto _ : State) {
        Step(bench, n++);
        bench.Host.Paint();
    }
    // Records the page count left by the last iteration.
    State.counters["pages"] = bench.Form.Panel().PageCount();
    State.SetComplexityN(rows);
}

} // namespace

static void BM_PreviewOpen(benchmark::State& State)
{
    Run(State, [](TPreviewBench& Bench, int) { Bench.Form.Open(); });
}

static void BM_PreviewZoom(benchmark::State& State)
{
    // The odd and even iterations alternate the text between 90 and 110, so no two consecutive
    // edits enter the same zoom.
    Run(State, [](TPreviewBench& Bench, int N) { Bench.Form.ZoomTextEdited(N % 2 ? u"90" : u"110"); });
}

static void BM_PreviewMarginDrag(benchmark::State& State)
{
    Run(State, [](TPreviewBench& Bench, int N) {
        TGdPreviewPanel& panel = Bench.Form.Panel();
        // Margin mode is switched on in the first iteration only and stays on afterwards.
        if (!panel.GetMarginMode()) panel.SetMarginMode(true);
        const TRect page = panel.PageRect(panel.GetCurrentPage());
        // The press starts at the page's left edge plus the current left margin in pixels, read
        // again on each iteration.
        const int left = page.Left + Bench.GridPrinter.Report()->Layout.MarginPixels(TGdPageLayout::mLeft);
        // The drag alternates between +10 and -10 pixels (N = 0 gives +10, N = 1 gives -10), so
        // the margin moves out and back instead of drifting.
        const int to = left + (N % 2 ? -10 : 10);
        panel.MouseDown(TMouseButton::mbLeft, {}, left, page.Top + 600);
        panel.MouseMove({ssLeft}, to, page.Top + 600);
        panel.MouseUp(TMouseButton::mbLeft, {}, to, page.Top + 600);
    });
}

BENCHMARK(BM_PreviewOpen)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PreviewZoom)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PreviewMarginDrag)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
