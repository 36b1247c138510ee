// Formula engine speed: compiling, regenerating and evaluating typical and deeply nested
// formulas, and summing areas, which walk only the cells that exist.
#include "../tests/support/FakeFormulaHost.h"

#include "formula/GdCalcExpress.h"
#include "core/GdGridLimits.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Joins a comparison, a percent, a nested ROUND of a SUM over the 30 cells of A1:C10 and text
// concatenation in one formula, so each step below exercises several token kinds.
const WideString Typical = u"=IF(A1>0,ROUND(SUM(A1:C10)*1.17%,2),\"无\")&\"元\"";

void BM_Compile(benchmark::State& state)
{
    TFakeFormulaHost host;
    TGdGridCalcExpress engine;
    host.Install(engine);
    TGdTokenQueue queue;
    // Only compiling is timed; the engine reads cells through the fake host installed just before.
    for (auto _ : state) engine.Compile(Typical, queue);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Compile);

void BM_FormulaText(benchmark::State& state)
{
    TFakeFormulaHost host;
    TGdGridCalcExpress engine;
    host.Install(engine);
    TGdTokenQueue queue;
    // Compiled once outside the loop, so only regenerating the text from the token queue is timed.
    engine.Compile(Typical, queue);
    for (auto _ : state) benchmark::DoNotOptimize(engine.FormulaText(queue));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormulaText);

void BM_Evaluate(benchmark::State& state)
{
    TFakeFormulaHost host;
    TGdGridCalcExpress engine;
    host.Install(engine);
    // Stores 0, 1.5, …, 13.5 down the first column at rows 0 to 9.
    for (int row = 0; row < 10; ++row) host.Set(0, row, TGdFormulaValue::FromNumber(row * 1.5));
    TGdTokenQueue queue;
    engine.Compile(Typical, queue);
    for (auto _ : state) benchmark::DoNotOptimize(engine.Evaluate(queue, {}));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Evaluate);

// =SUM(A:A) over a column holding range(0) numbers: time grows with the stored cells only.
void BM_SumWholeColumn(benchmark::State& state)
{
    TFakeFormulaHost host;
    // The column reference then spans every row of the largest grid.
    host.LastRow = GdMaxClientRows - 1;
    TGdGridCalcExpress engine;
    host.Install(engine);
    // Every tenth row holds a value: 1,000 values reach row 9,990, leaving the column sparse.
    for (std::int32_t row = 0; row < state.range(0); ++row) host.Set(0, row * 10, TGdFormulaValue::FromNumber(1));
    TGdTokenQueue queue;
    engine.Compile(u"=SUM(A:A)", queue);
    for (auto _ : state) benchmark::DoNotOptimize(engine.Evaluate(queue, {}));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SumWholeColumn)->Arg(1000)->Arg(100000);

// A formula nested range(0) parentheses deep: compile, regenerate and evaluate.
void BM_DeepNesting(benchmark::State& state)
{
    const auto depth = static_cast<std::size_t>(state.range(0));
    // A depth of 3 gives "=(((1)))". No host is installed because the formula reads no cells.
    const WideString text = u"=" + WideString(depth, u'(') + u"1" + WideString(depth, u')');
    TGdGridCalcExpress engine;
    TGdTokenQueue queue;
    for (auto _ : state) {
        // Compiling sits inside the loop, so each iteration times all three steps together.
        engine.Compile(text, queue);
        benchmark::DoNotOptimize(engine.FormulaText(queue));
        benchmark::DoNotOptimize(engine.Evaluate(queue, {}));
    }
    state.SetComplexityN(state.range(0));
}
// Complexity() fits the growth in time against the depth from the two runs.
BENCHMARK(BM_DeepNesting)->Arg(1000)->Arg(10000)->Complexity();

} // namespace
