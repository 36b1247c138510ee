// Find and replace over a workbook's sheet of N cells (N / 20 rows of 20 columns: numbers, Chinese
// and Latin texts): find-next of a text only the last cell holds, by rows and by columns, from
// the first cell; replace-all of a text one cell in ten holds, undone between runs, and of texts
// three cells in ten hold (as texts, or as numbers typed anew).
// `bench_find --write-cells N FILE` writes the same cells as tab-separated text, for
// bench/find_compare.py to search with grep and replace with sed.
#include "app/FindReplaceDlg.h"
#include "platform/TextCodec.h"
#include "platform/headless/FixedTextMetrics.h"
#include "platform/headless/ScriptedPrompts.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaSheetControl.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int Columns = 20;
const char* const LastText = "终点zq";

// The text of cell (Col, Row) of a sheet of Count cells, as the file and the sheet hold it.
std::string CellText(int Count, int Col, int Row)
{
    const int index = Row * Columns + Col;
    if (index == Count - 1) return LastText;
    if (index % 10 == 0) return "abc" + std::to_string(index);
    switch (index % 3) {
    case 0: return std::to_string(index) + ".5";
    case 1: return "数据" + std::to_string(index);
    default: return "item-" + std::to_string(index);
    }
}

void WriteCells(int Count, const char* Path)
{
    std::ofstream out(Path, std::ios::binary);
    for (int row = 0; row < Count / Columns; ++row)
        for (int col = 0; col < Columns; ++col) out << CellText(Count, col, row) << (col + 1 == Columns ? '\n' : '\t');
}

// A one-sheet workbook holding the cells, kept between the benchmarks of one count.
struct TFindWorkbook {
    explicit TFindWorkbook(int Count)
    {
        TVelaGridSheet& sheet = Control.Sheets(Control.AddSheet());
        Control.ActivateSheetIndex(0);
        sheet.SetAutoRowHeight(false);
        sheet.SetRowCount(Count / Columns + 1);
        sheet.SetColCount(Columns + 1);
        sheet.BeginUpdate();
        for (int row = 0; row < Count / Columns; ++row)
            for (int col = 0; col < Columns; ++col) sheet.Cells(col + 1, row + 1).SetText(Utf8ToWide(CellText(Count, col, row)));
        sheet.EndUpdate(false);
    }
    TVelaGridSheet& Sheet() { return Control.Sheets(0); }

    TGdGlobalSheetManager Manager;
    TGdFixedTextMetrics Metrics;
    TScriptedPrompts Prompts;
    TVelaSheetControl Control{Manager, {&Prompts, nullptr, &Metrics}};
};

TFindWorkbook& Workbook(int Count)
{
    // One count at a time: the previous workbook goes first.
    static std::map<int, std::unique_ptr<TFindWorkbook>> books;
    if (const auto found = books.find(Count); found != books.end()) return *found->second;
    books.clear();
    return *books.emplace(Count, std::make_unique<TFindWorkbook>(Count)).first->second;
}

void FindLast(benchmark::State& state, bool ByColumns)
{
    const int count = static_cast<int>(state.range(0));
    TFindWorkbook& book = Workbook(count);
    TFindReplaceDlg dialog(book.Prompts);
    dialog.AttachSheetControl(&book.Control);
    dialog.FindText = Utf8ToWide(LastText);
    dialog.ByColumns = ByColumns;
    for (auto _ : state) {
        book.Sheet().GetSelection().SetCurrent({1, 1});
        dialog.FindNext();
    }
    if (book.Sheet().GetSelection().GetCurrent() != TPoint{Columns, count / Columns}) state.SkipWithError("not found");
}

void BM_FindNextByRows(benchmark::State& state) { FindLast(state, false); }
void BM_FindNextByColumns(benchmark::State& state) { FindLast(state, true); }

// Replace-all of Find by Replace, undone between runs; every cell whose text holds Find changes.
void ReplaceAll(benchmark::State& state, const char16_t* Find, const char16_t* Replace)
{
    const int count = static_cast<int>(state.range(0));
    TFindWorkbook& book = Workbook(count);
    int expected = 0;
    for (int index = 0; index < count; ++index)
        if (Utf8ToWide(CellText(count, index % Columns, index / Columns)).find(Find) != WideString::npos) ++expected;
    TFindReplaceDlg dialog(book.Prompts);
    dialog.AttachSheetControl(&book.Control);
    dialog.FindText = Find;
    dialog.ReplaceText = Replace;
    for (auto _ : state) {
        if (dialog.ReplaceAll() != expected) state.SkipWithError("wrong count");
        state.PauseTiming();
        book.Control.Undo();
        state.ResumeTiming();
    }
}

// One cell in ten, all texts.
void BM_ReplaceAll(benchmark::State& state) { ReplaceAll(state, u"abc", u"xyz"); }
// Three cells in ten, all texts: the replacing's share grows.
void BM_ReplaceAllTexts(benchmark::State& state) { ReplaceAll(state, u"-", u"_"); }
// Three cells in ten, all numbers: each is typed anew, the slowest way a cell changes.
void BM_ReplaceAllNumbers(benchmark::State& state) { ReplaceAll(state, u".5", u".25"); }

void Arguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_FindNextByRows)->Apply(Arguments);
BENCHMARK(BM_FindNextByColumns)->Apply(Arguments);
BENCHMARK(BM_ReplaceAll)->Apply(Arguments);
BENCHMARK(BM_ReplaceAllTexts)->Apply(Arguments);
BENCHMARK(BM_ReplaceAllNumbers)->Apply(Arguments);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--write-cells") {
        WriteCells(std::stoi(argv[2]), argv[3]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
