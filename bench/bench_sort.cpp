// Sorting a sheet's rows: generated rows of 4 columns (an ASCII word, a decimal, an integer and a
// second text) sorted by the decimal column and by the word column, and the big sort undone and
// redone. `bench_sort --write-rows N FILE` writes the same N rows as tab-separated text instead,
// for bench/sort_compare.py to sort with GNU sort.
#include "grid/GXGrid.h"
#include "history/GdGridUnRedo.h"
#include "platform/TextCodec.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct TRow {
    std::string Word;
    double Decimal;
    int Integer;
    std::string Text;
};

std::string RandomWord(std::mt19937& random, int minLength, int maxLength)
{
    std::string word(static_cast<std::size_t>(minLength + static_cast<int>(random() % static_cast<unsigned>(maxLength - minLength + 1))), 'a');
    for (char& c : word) c = static_cast<char>('a' + random() % 26);
    return word;
}

// The same rows for the same count on every run.
std::vector<TRow> GenerateRows(int count)
{
    std::mt19937 random(20261213);
    std::vector<TRow> rows(static_cast<std::size_t>(count));
    for (TRow& row : rows) {
        row.Word = RandomWord(random, 3, 8);
        row.Decimal = static_cast<double>(static_cast<int>(random() % 10000000) - 5000000) / 100;
        row.Integer = static_cast<int>(random() % 1000000);
        row.Text = "item-" + RandomWord(random, 4, 6);
    }
    return rows;
}

void WriteRows(int count, const char* path)
{
    std::ofstream out(path, std::ios::binary);
    char decimal[32];
    for (const TRow& row : GenerateRows(count)) {
        std::snprintf(decimal, sizeof decimal, "%.2f", row.Decimal);
        out << row.Word << '\t' << decimal << '\t' << row.Integer << '\t' << row.Text << '\n';
    }
}

// A sheet holding the generated rows (A: word, B: decimal, C: integer, D: text) with an edit
// history, kept between the benchmarks of one row count.
struct TSortSheet {
    explicit TSortSheet(int count) : Rows(count)
    {
        Grid.SetRowCount(count + 1);
        Grid.BeginUpdate();
        const std::vector<TRow> rows = GenerateRows(count);
        for (int i = 0; i < count; ++i) {
            const TRow& row = rows[static_cast<std::size_t>(i)];
            Grid.Cells(1, i + 1).SetAsWideString(Utf8ToWide(row.Word));
            Grid.Cells(2, i + 1).SetAsFloat(row.Decimal);
            Grid.Cells(3, i + 1).SetAsInteger(row.Integer);
            Grid.Cells(4, i + 1).SetAsWideString(Utf8ToWide(row.Text));
        }
        Grid.EndUpdate(false);
        History.SetMaxCount(4);
    }

    int Rows;
    TGdFormulaCalcGraph Graph;
    TVelaGridCommandHistory History;
    const std::unique_ptr<TGdCustomGrid> Sheet = MakeSheet(Graph, {nullptr, &History, nullptr});
    TGdCustomGrid& Grid = *Sheet;
};

TSortSheet& SheetOf(int count)
{
    static std::unique_ptr<TSortSheet> sheet;
    if (!sheet || sheet->Rows != count) {
        sheet.reset();
        sheet = std::make_unique<TSortSheet>(count);
    }
    return *sheet;
}

// Each timed sort starts from the generated order: undone outside the timing.
void SortBy(benchmark::State& state, int col)
{
    TSortSheet& sheet = SheetOf(static_cast<int>(state.range(0)));
    const std::vector<int> keys{col};
    for (auto _ : state) {
        sheet.Grid.SortByColumns(keys, true);
        state.PauseTiming();
        sheet.History.Undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SortByDecimal(benchmark::State& state) { SortBy(state, 2); }
void BM_SortByWord(benchmark::State& state) { SortBy(state, 1); }

void BM_SortUndoRedo(benchmark::State& state)
{
    TSortSheet& sheet = SheetOf(static_cast<int>(state.range(0)));
    sheet.Grid.SortByColumns(std::vector<int>{2}, true);
    for (auto _ : state) {
        sheet.History.Undo();
        sheet.History.Redo();
    }
    sheet.History.Undo();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SortArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_SortByDecimal)->Apply(SortArguments);
BENCHMARK(BM_SortByWord)->Apply(SortArguments);
BENCHMARK(BM_SortUndoRedo)->Apply(SortArguments);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--write-rows") {
        WriteRows(std::stoi(argv[2]), argv[3]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
