// What reporting progress costs long work, and how late a stop takes effect. Each operation runs
// with no progress (0) and with a displayed progress (1): the throttle and the monotonic clock at
// every report, as the window and velacli have them, drawing nothing. The counter
// max_report_gap_ms is the longest time between two reports: a stop asked for is seen at the
// next report, so the window notices Escape within that gap plus its 50 ms input poll.
#include "BenchMillionCells.h"
#include "BenchSheet.h"

#include "io/GdGridFile.h"
#include "platform/GdDisplayedProgress.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

// Progress as displayed, without a display, timing the gaps between reports.
class TTimedProgress final : public TGdDisplayedProgress {
public:
    void Step(std::int64_t Done) override
    {
        const auto now = std::chrono::steady_clock::now();
        if (FReported) FMaxGap = std::max(FMaxGap, now - FLast);
        FLast = now;
        FReported = true;
        TGdDisplayedProgress::Step(Done);
    }
    void Begin(const WideString& Caption, std::int64_t Amount) override
    {
        FReported = false;
        TGdDisplayedProgress::Begin(Caption, Amount);
    }
    double MaxGapMs() const { return std::chrono::duration<double, std::milli>(FMaxGap).count(); }

protected:
    void Refresh() override {}
    void Hide() override {}

private:
    std::chrono::steady_clock::time_point FLast;
    std::chrono::steady_clock::duration FMaxGap{};
    bool FReported = false;
};

void Report(benchmark::State& state, const TTimedProgress& progress, long items)
{
    state.SetItemsProcessed(state.iterations() * items);
    if (state.range(0) != 0) state.counters["max_report_gap_ms"] = progress.MaxGapMs();
}

TMillionCells& MillionCells()
{
    static TMillionCells cells;
    return cells;
}

void BM_SaveMillionCells(benchmark::State& state)
{
    TMillionCells& big = MillionCells();
    TTimedProgress progress;
    big.sheet.Grid.SetProgress(state.range(0) != 0 ? &progress : nullptr);
    for (auto _ : state) {
        TGdMemoryStream stream;
        SaveGridToStream(big.sheet.Grid, stream, false);
        benchmark::DoNotOptimize(stream.Bytes().data());
    }
    big.sheet.Grid.SetProgress(nullptr);
    Report(state, progress, 1000000);
}
BENCHMARK(BM_SaveMillionCells)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadMillionCells(benchmark::State& state)
{
    TMillionCells& big = MillionCells();
    TTimedProgress progress;
    TBenchSheet target(1);
    target.Grid.SetProgress(state.range(0) != 0 ? &progress : nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        target.Grid.ClearAll();
        state.ResumeTiming();
        big.bytes.SetPosition(0);
        LoadGridFromStream(target.Grid, big.bytes);
    }
    Report(state, progress, 1000000);
}
BENCHMARK(BM_LoadMillionCells)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 300,000 rows of scrambled numbers sorted, and sorted back, each pass.
void BM_SortRows(benchmark::State& state)
{
    constexpr int Rows = 300000;
    TBenchSheet sheet(Rows);
    for (int row = 0; row < Rows; ++row) sheet.At(0, row).SetAsInteger(static_cast<int>((row * 7919LL) % Rows));
    TTimedProgress progress;
    sheet.Grid.SetProgress(state.range(0) != 0 ? &progress : nullptr);
    bool ascending = true;
    for (auto _ : state) {
        sheet.Grid.SortColumn(1, ascending);
        ascending = !ascending;
    }
    Report(state, progress, Rows);
}
BENCHMARK(BM_SortRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 200,000 formulas reading one cell, recalculated when it changes.
void BM_Recalculate(benchmark::State& state)
{
    constexpr int Rows = 200000;
    TBenchSheet sheet(Rows);
    sheet.At(0, 0).SetAsInteger(1);
    for (int row = 0; row < Rows; ++row) sheet.At(1, row).SetFormula(u"$A$1+" + Number(row));
    TTimedProgress progress;
    sheet.Graph.SetProgress(state.range(0) != 0 ? &progress : nullptr);
    int value = 1;
    for (auto _ : state) sheet.At(0, 0).SetAsInteger(++value);
    Report(state, progress, Rows);
}
BENCHMARK(BM_Recalculate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
