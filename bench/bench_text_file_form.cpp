// Opening and saving a tab-separated text file of 1,000,000 cells (50,000 rows x 20 columns of
// numbers and texts) through the main window's commands, beside the reader and writer that
// velacli convert calls on the same file: the window must add no walk over the sheet.
#include "app/VelaCellForm.h"
#include "app/VelaWorkbookFileIo.h"
#include "io/VlTextWorkbook.h"
#include "platform/headless/ScriptedPrompts.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaSheetControl.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// 50,000 rows times 20 columns gives the 1,000,000 cells that each benchmark reports as items per
// iteration.
constexpr int Rows = 50000;
constexpr int Cols = 20;

// The file, written once per run of the program.
const std::string& BigText()
{
    // A function-local static initialised by a lambda, so the file is written on the first call
    // only and every later call returns the same path.
    static const std::string path = [] {
        const std::string name = (std::filesystem::temp_directory_path() / "vela-bench-big.txt").string();
        std::ofstream out(name, std::ios::binary);
        for (int r = 0; r < Rows; ++r) {
            for (int c = 0; c < Cols; ++c) {
                if (c > 0) out << '\t';
                // Every fourth column (c % 4 == 3) holds text repeating every 97 rows. The others
                // hold r * Cols + c, with ".25" added where c % 4 == 1, so row 2, column 1 writes
                // "41.25".
                if (c % 4 == 3)
                    out << "名称" << r % 97;
                else
                    out << r * Cols + c << (c % 4 == 1 ? ".25" : "");
            }
            // Rows end in CRLF, and the stream is opened in binary mode so no newline translation
            // alters them.
            out << "\r\n";
        }
        return name;
    }();
    return path;
}

std::string SavedText() { return (std::filesystem::temp_directory_path() / "vela-bench-saved.txt").string(); }

void BM_TextOpen_Window(benchmark::State& state)
{
    TGdGlobalSheetManager manager;
    TScriptedPrompts prompts;
    TVelaWorkbookFileIo files;
    // The same form opens the file again on each iteration, so the timing includes whatever
    // replacing the previous workbook costs.
    TVelaCellForm form(manager, {&prompts}, files, {});
    for (auto _ : state)
        if (!form.OpenFile(BigText())) state.SkipWithError("the file did not open");
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_TextOpen_Convert(benchmark::State& state)
{
    TGdGlobalSheetManager manager;
    TScriptedPrompts prompts;
    for (auto _ : state) {
        // The control is built inside the loop so each load starts from an empty control, and its
        // construction is timed along with the load.
        TVelaSheetControl control(manager, {&prompts});
        LoadTextWorkbook(control, BigText());
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_TextSave_Window(benchmark::State& state)
{
    TGdGlobalSheetManager manager;
    TScriptedPrompts prompts;
    TVelaWorkbookFileIo files;
    TVelaCellForm form(manager, {&prompts}, files, {});
    // Opened once outside the timed loop; its result is not checked, unlike in BM_TextOpen_Window.
    form.OpenFile(BigText());
    for (auto _ : state) {
        // SaveFileAs takes its target from a scripted file answer, so one answer is queued before
        // every call.
        prompts.Expect(TScriptedPrompts::TFileAnswer(SavedText()));
        if (!form.SaveFileAs()) state.SkipWithError("the file was not saved");
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_TextSave_Convert(benchmark::State& state)
{
    TGdGlobalSheetManager manager;
    TScriptedPrompts prompts;
    TVelaSheetControl control(manager, {&prompts});
    LoadTextWorkbook(control, BigText());
    // Each iteration overwrites the same file that BM_TextSave_Window writes.
    for (auto _ : state) SaveTextWorkbook(control, SavedText());
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

BENCHMARK(BM_TextOpen_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextOpen_Convert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextSave_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextSave_Convert)->Unit(benchmark::kMillisecond);

} // namespace
