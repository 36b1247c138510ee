// Conversion speed of the text codec: every file and clipboard text passes through it.
#include "platform/TextCodec.h"

#include <benchmark/benchmark.h>

namespace {

// The sample mixes Chinese characters, Latin letters, digits, a grouped decimal and full-width
// punctuation, so each conversion handles both multi-byte and single-byte characters.
const WideString SampleText = u"维图电子表格 Sheet1 合计：1,234.50 元（含税）";

void BM_WideToAnsi(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(WideToAnsi(SampleText));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WideToAnsi);

void BM_AnsiToWide(benchmark::State& state)
{
    // Converted once before the loop, so only the reverse conversion is timed, and its input is
    // exactly what WideToAnsi gives for the sample.
    const std::string ansi = WideToAnsi(SampleText);
    for (auto _ : state) benchmark::DoNotOptimize(AnsiToWide(ansi));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnsiToWide);

void BM_WideToUtf8(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(WideToUtf8(SampleText));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WideToUtf8);

} // namespace
