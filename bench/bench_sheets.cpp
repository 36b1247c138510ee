// Formulas across the sheets of a 20-sheet workbook: a 100,000-formula chain whose links read the
// previous sheet (changed at its head, and loaded: compiled and calculated for the first time),
// 20 columns of 5,000 numbers each summed on the next sheet with a total, changed 1,000 times one
// number at a time; renaming and deleting a sheet that many formulas read.
// bench/hyperformula_sheets.js runs the same workloads; bench_grid_formulas.cpp has the chain on
// one sheet.
#include "BenchSheet.h"

#include "platform/headless/FixedTextMetrics.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaSheetControl.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int SheetCount = 20;
constexpr int ChainLength = 100000;
constexpr int ChainRows = ChainLength / SheetCount;
constexpr int ColumnRows = 5000;
constexpr int ChangesPerPass = 1000;
constexpr int ReadersOfRenamed = 100000;

WideString SheetName(int Index) { return u"Sheet" + Number(Index + 1); }

// A workbook of 20 sheets, Sheet1 to Sheet20, as the application makes one; cells by sheet,
// client column and client row.
class TBenchWorkbook {
public:
    explicit TBenchWorkbook(int Rows)
    {
        for (int k = 0; k < SheetCount; ++k) {
            TVelaGridSheet& sheet = Control.Sheets(Control.AddSheet());
            sheet.SetAutoRowHeight(false);
            sheet.SetRowCount(Rows + 1);
        }
    }
    TGdCell& At(int Sheet, int Col, int Row) { return Control.Sheets(Sheet).Cells(Col + 1, Row + 1); }
    // Cells entered as a file is loaded: no recalculation until the end.
    template <typename Fill>
    void Load(Fill&& Enter)
    {
        for (int k = 0; k < SheetCount; ++k) Control.Sheets(k).BeginUpdate();
        Enter();
        for (int k = 0; k < SheetCount; ++k) Control.Sheets(k).EndUpdate(false);
    }
    void RecalcAll()
    {
        for (int k = 0; k < SheetCount; ++k) Control.Sheets(k).GetFormulaHost()->RecalcAll();
    }

    TGdGlobalSheetManager Manager;
    TGdFixedTextMetrics Metrics;
    TVelaSheetControl Control{Manager, {nullptr, nullptr, &Metrics}};
};

// Link i of the chain stands on sheet i % 20, row i / 20, and reads link i - 1: the same row of
// the previous sheet, or from Sheet1 the previous row of Sheet20. Link 0 (Sheet1!A1) is a number.
void LoadChain(TBenchWorkbook& Book)
{
    Book.Load([&Book] {
        Book.At(0, 0, 0).SetAsInteger(1);
        for (int i = 1; i < ChainLength; ++i) {
            const int sheet = i % SheetCount;
            const int row = i / SheetCount;
            const int from = sheet == 0 ? SheetCount - 1 : sheet - 1;
            const int fromRow = sheet == 0 ? row - 1 : row;
            Book.At(sheet, 0, row).SetFormula(SheetName(from) + u"!A" + Number(fromRow + 1) + u"+1");
        }
    });
    Book.RecalcAll();
}

TGdCell& ChainEnd(TBenchWorkbook& Book) { return Book.At((ChainLength - 1) % SheetCount, 0, (ChainLength - 1) / SheetCount); }

void BM_SheetsChainChangeHead(benchmark::State& state)
{
    TBenchWorkbook book(ChainRows);
    LoadChain(book);
    TGdCell& head = book.At(0, 0, 0);
    TGdCell& last = ChainEnd(book);
    int value = 1;
    for (auto _ : state) {
        head.SetAsInteger(++value);
        benchmark::DoNotOptimize(last.GetAsFloat());
    }
    if (last.GetAsFloat() != value + ChainLength - 1) state.SkipWithError("wrong chain result");
}
BENCHMARK(BM_SheetsChainChangeHead)->Unit(benchmark::kMillisecond);

void BM_SheetsLoadChain(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto book = std::make_unique<TBenchWorkbook>(ChainRows);
        state.ResumeTiming();
        LoadChain(*book);
        state.PauseTiming();
        if (ChainEnd(*book).GetAsFloat() != ChainLength) state.SkipWithError("wrong chain result");
        book.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SheetsLoadChain)->Unit(benchmark::kMillisecond);

// Each sheet holds 5,000 numbers in A; B1 of each sheet sums the previous sheet's A (Sheet1 sums
// Sheet20's), and C1 of Sheet1 totals every B1. Each pass changes 1,000 numbers one by one.
void BM_SheetsColumnSumsThousandChanges(benchmark::State& state)
{
    TBenchWorkbook book(ColumnRows);
    book.Load([&book] {
        WideString total = u"0";
        for (int k = 0; k < SheetCount; ++k) {
            for (int row = 0; row < ColumnRows; ++row) book.At(k, 0, row).SetAsInteger(row % 10 + k);
            const int from = k == 0 ? SheetCount - 1 : k - 1;
            book.At(k, 1, 0).SetFormula(u"SUM(" + SheetName(from) + u"!A1:A" + Number(ColumnRows) + u")");
            total += u"+" + SheetName(k) + u"!B1";
        }
        book.At(0, 2, 0).SetFormula(total);
    });
    book.RecalcAll();
    TGdCell& total = book.At(0, 2, 0);
    int change = 0;
    for (auto _ : state) {
        for (int i = 0; i < ChangesPerPass; ++i, ++change) book.At(change % SheetCount, 0, (change * 7) % ColumnRows).SetAsInteger(change);
        benchmark::DoNotOptimize(total.GetAsFloat());
    }
}
BENCHMARK(BM_SheetsColumnSumsThousandChanges)->Unit(benchmark::kMillisecond);

// Sheet2 holds Readers formulas reading Sheet1's cells (A{r} = Sheet1!A{r}*2), calculated.
std::unique_ptr<TBenchWorkbook> ReadSheet1(int Readers)
{
    auto book = std::make_unique<TBenchWorkbook>(Readers);
    TBenchWorkbook& b = *book;
    b.Load([&b, Readers] {
        for (int row = 0; row < Readers; ++row) {
            b.At(0, 0, row).SetAsInteger(row);
            b.At(1, 0, row).SetFormula(u"Sheet1!A" + Number(row + 1) + u"*2");
        }
    });
    b.RecalcAll();
    return book;
}

// Formulas hold the sheet itself, not its name: a rename costs the same for any number of readers.
void BM_SheetsRenameReferenced(benchmark::State& state)
{
    auto book = ReadSheet1(static_cast<int>(state.range(0)));
    TVelaGridSheet& sheet = book->Control.Sheets(0);
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(book->Control.RenameSheet(sheet, u"收入" + Number(++n)));
    if (book->At(1, 0, 1).GetFormula().find(u"收入") != 0) state.SkipWithError("the readers do not show the new name");
}
BENCHMARK(BM_SheetsRenameReferenced)->Arg(ReadersOfRenamed / 10)->Arg(ReadersOfRenamed)->Unit(benchmark::kMicrosecond);

// Deleting the read sheet turns every reader's reference into "#REF!" and recalculates them.
void BM_SheetsDeleteReferenced(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto book = ReadSheet1(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        book->Control.DeleteSheet(0);
        state.PauseTiming();
        if (book->At(0, 0, 1).GetText() != u"#REF!") state.SkipWithError("a reader still reads the deleted sheet");
        book.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SheetsDeleteReferenced)->Arg(ReadersOfRenamed / 10)->Arg(ReadersOfRenamed)->Unit(benchmark::kMillisecond);

} // namespace
