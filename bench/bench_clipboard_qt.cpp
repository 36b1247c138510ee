// Copies of formatted cells through the Qt clipboard, pasted into another sheet three ways: as a
// grid copy waiting in the process, as the BIFF8 workbook and as text another program would read.
// Arguments: the number of rows of 10 cells; the _Sheet variants copy under a whole-sheet selection.
// BM_TextPasteRows pastes another program's text of that many lines of 3 fields into a sheet with
// an edit history, grown to hold them.
#include "grid/GXGrid.h"
#include "history/GdGridUnRedo.h"
#include "io/VlClipboardForms.h"
#include "platform/headless/FixedTextMetrics.h"
#include "platform/qt/QtClipboard.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int Cols = 10;

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench_clipboard_qt";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

// Two sheets on the Qt clipboard, the first holding Rows x 10 formatted numbers and texts.
struct TClipboardBench {
    explicit TClipboardBench(int RowCount) : Clipboard(*Application().clipboard()), Rows(RowCount)
    {
        // Sheets of the start-up size, so that a whole-sheet selection is far larger than the data.
        for (TGdCustomGrid* grid : {&Source, &Target}) {
            grid->SetColCount(257);
            grid->SetRowCount(65537);
        }
        for (int row = 1; row <= Rows; ++row)
            for (int col = 1; col <= Cols; ++col) {
                TGdCell& cell = Source.Cells(col, row);
                if (col % 2 == 0) {
                    cell.SetAsFloat(row * 1.5 + col);
                    cell.ChangeStyle([](TGdGridStyle& style) { style.SetFormatString(u"#,##0.00"); });
                } else {
                    cell.SetAsWideString(u"文本 " + std::u16string(1, static_cast<char16_t>(u'a' + col)));
                }
            }
    }

    TQtClipboard Clipboard;
    int Rows;
    TGdFixedTextMetrics Metrics;
    TVlGridClipboardForms Forms{Metrics};
    TGdFormulaCalcGraph Graph;
    const TVelaSheetServices Services{nullptr, nullptr, &Metrics, nullptr, nullptr, &Clipboard, &Forms};
    const std::unique_ptr<TGdCustomGrid> SourceSheet = MakeSheet(Graph, Services);
    const std::unique_ptr<TGdCustomGrid> TargetSheet = MakeSheet(Graph, Services);
    TGdCustomGrid& Source = *SourceSheet;
    TGdCustomGrid& Target = *TargetSheet;
};

TRect Copied(const TClipboardBench& bench, bool wholeSheet)
{
    const TGdCustomGrid& grid = bench.Source;
    return wholeSheet ? TRect{1, 1, grid.GetColCount() - 1, grid.GetRowCount() - 1} : TRect{1, 1, Cols, bench.Rows};
}

void GridCopy(benchmark::State& state, bool wholeSheet)
{
    TClipboardBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bench.Source.DoCopy(Copied(bench, wholeSheet));
        bench.Target.DoPaste({1, 1, 1, 1});
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * Cols);
}

// The copy's form as another program takes it from the system clipboard, then pasted by Vela as
// that program's data.
void FormCopy(benchmark::State& state, const QString& mime, bool wholeSheet)
{
    TClipboardBench bench(static_cast<int>(state.range(0)));
    QClipboard& system = *Application().clipboard();
    for (auto _ : state) {
        bench.Source.DoCopy(Copied(bench, wholeSheet));
        const QByteArray bytes = system.mimeData()->data(mime);
        auto* foreign = new QMimeData;
        foreign->setData(mime, bytes);
        system.setMimeData(foreign);
        bench.Target.DoPaste({1, 1, 1, 1});
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * Cols);
}

void BM_TextPasteRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    QClipboard& system = *Application().clipboard();
    TQtClipboard clipboard(system);
    TGdFixedTextMetrics metrics;
    TVlGridClipboardForms forms{metrics};
    TVelaGridCommandHistory history;
    TGdFormulaCalcGraph graph;
    const std::unique_ptr<TGdCustomGrid> sheet = MakeSheet(graph, {nullptr, &history, &metrics, nullptr, nullptr, &clipboard, &forms});
    sheet->SetRowCount(rows + 1);
    QByteArray text;
    for (int row = 0; row < rows; ++row) text += "1\tname\t2.5\r\n";
    for (auto _ : state) {
        auto* foreign = new QMimeData;
        foreign->setData("text/plain;charset=utf-8", text);
        system.setMimeData(foreign);
        sheet->DoPaste({1, 1, 1, 1});
        state.PauseTiming();
        history.Undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows * 3);
}

void BM_GridCopy(benchmark::State& state) { GridCopy(state, false); }
void BM_GridCopy_Sheet(benchmark::State& state) { GridCopy(state, true); }
void BM_Biff8Copy(benchmark::State& state) { FormCopy(state, "Biff8", false); }
void BM_Biff8Copy_Sheet(benchmark::State& state) { FormCopy(state, "Biff8", true); }
void BM_TextCopy(benchmark::State& state) { FormCopy(state, "text/plain;charset=utf-8", false); }
void BM_TextCopy_Sheet(benchmark::State& state) { FormCopy(state, "text/plain;charset=utf-8", true); }

} // namespace

BENCHMARK(BM_GridCopy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridCopy_Sheet)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Biff8Copy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Biff8Copy_Sheet)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCopy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCopy_Sheet)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextPasteRows)->Arg(10000)->Arg(70000)->Unit(benchmark::kMillisecond);
