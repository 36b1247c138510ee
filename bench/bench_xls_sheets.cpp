// Saving sheets as an XLS workbook and opening one into sheets: 50,000 rows x 20 columns of
// numbers and Chinese text (a quarter of the cells with a number format of their own), as the
// whole-program comparison of the reader uses; and opening the workbook file named by
// VELA_BENCH_XLS (when set) into sheets and saving them again.
#include "io/VlGridExcelRW.h"
#include "platform/headless/FixedTextMetrics.h"
#include "platform/headless/ScriptedPrompts.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaSheetControl.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int Rows = 50'000, Cols = 20;

const TGdFixedTextMetrics Metrics;

struct TBook {
    TScriptedPrompts Prompts;
    TGdGlobalSheetManager Manager;
    TVelaSheetControl Control{Manager, {&Prompts, nullptr, &Metrics}};
};

std::unique_ptr<TBook> FilledBook()
{
    auto book = std::make_unique<TBook>();
    TVelaGridSheet& sheet = book->Control.Sheets(book->Control.AddSheet());
    TGdGridStyle money;
    money.SetFormatString(u"#,##0.00");
    const WideString words = u"维图电子表格读取工作簿单元格数据共享字符串北京上海广州深圳成都";
    sheet.BeginUpdate();
    for (int r = 1; r <= Rows; ++r) {
        for (int c = 1; c <= Cols; ++c) {
            TGdCell& cell = sheet.Cells(c, r);
            if (c % 4 == 0) {
                cell.SetAsWideString(words.substr(static_cast<std::size_t>((r + c) % 20), 2 + (r + c) % 6));
            } else {
                cell.SetAsFloat((r * 7919 + c * 104729) % 200001 - 100000 + (c % 4 == 2 ? 0.25 : 0));
                if (c % 4 == 2) cell.SetStyle(money);
            }
        }
    }
    sheet.EndUpdate(false);
    return book;
}

void BM_SaveSheetsAsXls(benchmark::State& state)
{
    const std::unique_ptr<TBook> book = FilledBook();
    std::size_t bytes = 0;
    for (auto _ : state) bytes = SaveXlsWorkbook(book->Control).size();
    state.counters["cells_per_second"] = benchmark::Counter(double(Rows) * Cols, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveSheetsAsXls)->Unit(benchmark::kMillisecond);

void BM_OpenXlsIntoSheets(benchmark::State& state)
{
    const std::vector<std::uint8_t> file = SaveXlsWorkbook(FilledBook()->Control);
    for (auto _ : state) {
        TBook book;
        LoadXlsWorkbook(book.Control, file);
        benchmark::DoNotOptimize(book.Control.SheetCount());
    }
    state.counters["cells_per_second"] = benchmark::Counter(double(Rows) * Cols, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_OpenXlsIntoSheets)->Unit(benchmark::kMillisecond);

// A workbook file written by another program, opened into sheets and saved again.
void BM_OpenAndSaveFile(benchmark::State& state)
{
    const char* path = std::getenv("VELA_BENCH_XLS");
    if (path == nullptr) {
        state.SkipWithError("VELA_BENCH_XLS is not set");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        TBook book;
        LoadXlsWorkbook(book.Control, path);
        bytes = SaveXlsWorkbook(book.Control).size();
    }
    state.counters["saved_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_OpenAndSaveFile)->Unit(benchmark::kMillisecond);

} // namespace
