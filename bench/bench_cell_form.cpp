// Clearing the contents of a whole-sheet selection from the main window: the time must follow
// the cells the sheet stores (10,000 or 100,000), not its area (a start-up sheet of 256 x 65,536
// positions, or the largest grid of 16,384 x 1,048,576).
#include "app/VelaCellForm.h"
#include "core/GdGridLimits.h"
#include "platform/GdError.h"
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

constexpr int FilledColumns = 100;

void BM_ClearWholeSheet(benchmark::State& state)
{
    const int cells = static_cast<int>(state.range(0));
    const bool largest = state.range(1) != 0;
    TGdGlobalSheetManager manager;
    TScriptedPrompts prompts;
    TNoFiles files;
    TVelaCellForm form(manager, {&prompts}, files, {});
    form.Show({});
    TVelaGridSheet& sheet = *form.CurrentSheet();
    if (largest) {
        sheet.SetColCount(sheet.GetFixedColCount() + GdMaxClientCols);
        sheet.SetRowCount(sheet.GetFixedRowCount() + GdMaxClientRows);
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < cells; ++i) sheet.Cells(1 + i % FilledColumns, 1 + i / FilledColumns).SetAsFloat(i);
        sheet.GetSelection().SelectAll();
        state.ResumeTiming();
        form.Run("actExcelClearContent");
    }
    state.counters["cells"] = cells;
    state.counters["positions"] = static_cast<double>(sheet.GetColCount() - 1) * (sheet.GetRowCount() - 1);
    state.SetItemsProcessed(state.iterations() * cells);
}

BENCHMARK(BM_ClearWholeSheet)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
