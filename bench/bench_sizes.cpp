// Column-width sums and pixel look-ups over 10^3, 10^5 and 10^6 indexes holding a few thousand
// custom sizes (some hidden), at zoom 100 and 150; and the same over a grid's row heights, which
// live in the rows of its cell store. All must stay nearly flat as the count grows.
#include "cells/GdStdCells.h"
#include "grid/GXGrid.h"
#include "core/GdSizes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// Queries are drawn ahead of time and cycled through, so random-number generation stays out of the
// timed loop.
constexpr int QueryCount = 4096;

// Uses at most min(3000, count / 4) custom sizes, so 1,000 indexes get 250. Every tenth of them is
// set to 0 and the rest to 20 to 219. A repeated random index overwrites its earlier size.
std::unique_ptr<TSizes> MakeSizes(int count, int zoom)
{
    auto sizes = std::make_unique<TSizes>(gqLarge);
    sizes->SetDefaultSize(73);
    sizes->SetCount(count);
    // A fixed seed gives every run and every benchmark the same layout for a given count.
    std::mt19937 random(42);
    const int custom = std::min(3000, count / 4);
    for (int i = 0; i < custom; ++i) {
        const int index = static_cast<int>(random() % static_cast<unsigned>(count));
        sizes->SetSize(index, i % 10 == 0 ? 0 : 20 + static_cast<int>(random() % 200));
    }
    sizes->SetZoom(zoom);
    return sizes;
}

// Uses seed 7, so calls with the same limit return the same 4096 values in [0, limit). The limit
// must be positive.
std::vector<int> RandomBelow(int limit)
{
    std::mt19937 random(7);
    std::vector<int> values(QueryCount);
    for (int& value : values) value = static_cast<int>(random() % static_cast<unsigned>(limit));
    return values;
}

void BM_SumSizes(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto sizes = MakeSizes(count, static_cast<int>(state.range(1)));
    const std::vector<int> ends = RandomBelow(count);
    std::size_t next = 0;
    for (auto _ : state) {
        // ends[next] and ends[next ^ 1] pair neighbouring values: next 4 gives 4 and 5, next 5
        // gives 5 and 4. Either end may therefore be the larger one.
        benchmark::DoNotOptimize(sizes->SumSizes(ends[next], ends[next ^ 1]));
        next = (next + 1) % QueryCount;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FindIndexAt(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto sizes = MakeSizes(count, static_cast<int>(state.range(1)));
    // Positions are drawn below the total pixel length of all indexes, so each one falls inside
    // the laid-out range at this zoom.
    const std::vector<int> positions = RandomBelow(sizes->SumSizes(0, count));
    std::size_t next = 0;
    for (auto _ : state) {
        int pos = positions[next];
        benchmark::DoNotOptimize(sizes->FindIndexAt(0, pos, 0));
        benchmark::DoNotOptimize(pos);
        next = (next + 1) % QueryCount;
    }
    state.SetItemsProcessed(state.iterations());
}

// Registers six argument pairs, each of the three counts at zoom 100 and at 150, and names them
// for the report.
void CountsAndZooms(benchmark::internal::Benchmark* benchmark)
{
    for (const int zoom : {100, 150})
        for (const int count : {1000, 100000, 1000000}) benchmark->Args({count, zoom});
    benchmark->ArgNames({"indexes", "zoom"});
}

BENCHMARK(BM_SumSizes)->Apply(CountsAndZooms);
BENCHMARK(BM_FindIndexAt)->Apply(CountsAndZooms);

// A grid of count rows with a few thousand custom heights, a tenth of them hidden.
std::unique_ptr<TGdCustomGrid> MakeRowGrid(int count, int zoom)
{
    auto grid = std::make_unique<TGdCustomGrid>(StandardCellClasses());
    grid->SetRowCount(count);
    std::mt19937 random(42);
    const int custom = std::min(3000, count / 4);
    for (int i = 0; i < custom; ++i) {
        // The offset of 1 means row 0 is never chosen; with 1,000 rows the picks range from 1 to
        // 999.
        const int row = 1 + static_cast<int>(random() % static_cast<unsigned>(count - 1));
        if (i % 10 == 0)
            grid->SetRowVisible(row, false);
        else
            grid->SetRowHeight(row, 10 + static_cast<int>(random() % 60));
    }
    grid->SetZoom(zoom);
    return grid;
}

void BM_RowSumSizes(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto grid = MakeRowGrid(count, static_cast<int>(state.range(1)));
    // A reference into the grid's own store, so it is valid only while grid lives, which here is
    // the whole benchmark.
    const TGdRowHeights& heights = grid->GetRowHeightList();
    const std::vector<int> ends = RandomBelow(count);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(heights.SumSizes(ends[next], ends[next ^ 1]));
        next = (next + 1) % QueryCount;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RowFindIndexAt(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto grid = MakeRowGrid(count, static_cast<int>(state.range(1)));
    const TGdRowHeights& heights = grid->GetRowHeightList();
    // As with the column sizes, every position lies below the summed height of all rows.
    const std::vector<int> positions = RandomBelow(heights.SumSizes(0, count));
    std::size_t next = 0;
    for (auto _ : state) {
        int pos = positions[next];
        benchmark::DoNotOptimize(heights.FindIndexAt(0, pos, 0));
        benchmark::DoNotOptimize(pos);
        next = (next + 1) % QueryCount;
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_RowSumSizes)->Apply(CountsAndZooms);
BENCHMARK(BM_RowFindIndexAt)->Apply(CountsAndZooms);

} // namespace
