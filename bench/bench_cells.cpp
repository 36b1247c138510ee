// A million numeric cells (1,000 rows of 1,000 columns, default style and font): the heap bytes
// each cell costs, and the time to enter them through the typed-text pipeline as a user's commits
// (and, for comparison, by storing the numbers directly). Checking a member of a large check-box
// group.
#include "cells/GdStdCells.h"
#include "grid/GXGrid.h"
#include "history/GdGridUnRedo.h"
#include "platform/TextCodec.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Side = 1000;
constexpr double CellCount = double{Side} * Side;

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// Whole numbers and quarters, as typed.
const std::vector<WideString>& TypedNumbers()
{
    static const std::vector<WideString> texts = [] {
        std::vector<WideString> all;
        for (int i = 0; i < Side; ++i) all.push_back(Utf8ToWide(i % 2 ? std::to_string(i * 37) : std::to_string(i) + ".25"));
        return all;
    }();
    return texts;
}

template <class TFill>
void MeasureFill(benchmark::State& state, TFill fill)
{
    double bytesPerCell = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t before = HeapInUse();
        auto grid = std::make_unique<TGdCustomGrid>(StandardCellClasses());
        state.ResumeTiming();
        fill(*grid);
        state.PauseTiming();
        bytesPerCell = static_cast<double>(HeapInUse() - before) / CellCount;
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_cell"] = bytesPerCell;
    state.counters["cell_object_bytes"] = sizeof(TGdTextBoxCell);
    // Seconds per cell (shown with an SI prefix: "150n" is 150 ns).
    state.counters["time_per_cell"] =
        benchmark::Counter(CellCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EnterTypedNumbers(benchmark::State& state)
{
    const std::vector<WideString>& texts = TypedNumbers();
    MeasureFill(state, [&texts](TGdCustomGrid& grid) {
        for (int row = 1; row <= Side; ++row)
            for (int col = 1; col <= Side; ++col) grid.EnterCellText(col, row, texts[static_cast<std::size_t>(col - 1)]);
    });
}
BENCHMARK(BM_EnterTypedNumbers)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StoreNumbers(benchmark::State& state)
{
    MeasureFill(state, [](TGdCustomGrid& grid) {
        for (int row = 1; row <= Side; ++row)
            for (int col = 1; col <= Side; ++col) grid.Cells(col, row).SetAsFloat(row * 0.5 + col);
    });
}
BENCHMARK(BM_StoreNumbers)->Unit(benchmark::kMillisecond)->Iterations(3);

// Checking one member of a check-box group by a space, as a user does: one step of the edit
// history, which unchecks the member that was checked. Linear in the group's size.
void BM_CheckGroupMember(benchmark::State& state)
{
    const int members = static_cast<int>(state.range(0));
    TVelaGridCommandHistory history;
    history.SetMaxCount(100);
    TGdFormulaCalcGraph graph;
    const std::unique_ptr<TGdCustomGrid> grid = MakeSheet(graph, {nullptr, &history, nullptr});
    grid->SetRowCount(members + 1);
    grid->SetColumnCellClass(1, &CellClassOf<TGdCheckBoxCell>());
    for (int row = 1; row <= members; ++row) dynamic_cast<TGdCheckBoxCell&>(grid->Cells(1, row)).SetGroupName(u"组");
    int row = 1;
    for (auto _ : state) {
        grid->GetSelection().SetCurrent({1, row});
        char16_t space = u' ';
        grid->KeyPress(space);
        row = row % members + 1;
    }
    state.SetComplexityN(members);
}
BENCHMARK(BM_CheckGroupMember)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

} // namespace
