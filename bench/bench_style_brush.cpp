// The main window's format painter over whole columns: copying one formatted cell and painting
// three whole columns of a sheet of 65,536 or 262,144 rows must cost in step with the rows it
// formats.
#include "app/VelaCellForm.h"
#include "io/VlClipboardForms.h"
#include "platform/GdError.h"
#include "platform/headless/FixedTextMetrics.h"
#include "platform/headless/MemoryClipboard.h"
#include "platform/headless/ScriptedPrompts.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaSheetControl.h"

#include <benchmark/benchmark.h>

namespace {

// The benchmark opens and saves nothing.
class TNoFiles final : public IVelaWorkbookFiles {
public:
    void Load(const std::string&, TVelaFileFormat, TVelaSheetControl&) override { throw EGdError(u"no files here"); }
    void Save(const std::string&, TVelaFileFormat, TVelaSheetControl&) override { throw EGdError(u"no files here"); }
};

constexpr int PaintedColumns = 3;

void BM_StyleBrushWholeColumns(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TGdGlobalSheetManager manager;
    TScriptedPrompts prompts;
    TNoFiles files;
    TGdFixedTextMetrics metrics;
    TGdMemoryClipboard clipboard;
    TVlGridClipboardForms forms(metrics);
    TVelaCellForm form(manager, {&prompts, nullptr, &metrics, nullptr, nullptr, &clipboard, &forms}, files, {});
    form.Show({});
    TVelaGridSheet& sheet = *form.CurrentSheet();
    sheet.SetRowCount(rows + 1);
    sheet.GetSelection().SelectRange(1, 1, 1, 1);
    form.Run("actEDataFontB");
    for (auto _ : state) {
        sheet.GetSelection().SelectRange(1, 1, 1, 1);
        form.Run("actnStyleBrush");
        sheet.GetSelection().SelectRange(3, 1, 2 + PaintedColumns, rows);
        form.EndSelect();
        state.PauseTiming();
        form.UndoSteps(1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows * PaintedColumns);
}

BENCHMARK(BM_StyleBrushWholeColumns)->Arg(65536)->Arg(262144)->Unit(benchmark::kMillisecond);

} // namespace
