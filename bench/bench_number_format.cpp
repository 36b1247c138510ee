// Formatting speed of number formats: every number a cell shows passes through them.
// BM_FormatTable formats the fixed table below and reports nanoseconds and heap allocations per
// formatted value; bench/ssf_format_table.js reads the same table from this file for the
// reference formatter.
#include "style/GdGridStyle.h"
#include "style/GdNumberFormat.h"

#include "platform/TextCodec.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> Allocations{0};

} // namespace

// Counts every allocation of the program, so the benchmark can show allocations per value.
// (The compiler cannot see that these replacements pair malloc with free, and warns.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr std::array<WideStringView, 9> Formats = {
    u"General", u"0.00", u"#,##0.00", u"0%", u"0.00E+00", u"yyyy-m-d", u"h:mm:ss", u"# ?/?",
    u"￥#,##0.00;[红色]￥-#,##0.00",
};

constexpr std::array<double, 12> Values = {
    0, 1, -1, 0.5, 3.75, 42, 1234.5678, -1234.5678, 36981.5625, 0.001234, 123456789.125, 45292.75,
};

constexpr double ValuesPerPass = static_cast<double>(Formats.size() * Values.size());

void BM_FormatTable(benchmark::State& state)
{
    for (WideStringView format : Formats) FormatNumberValue(1, format); // compile once
    const long long before = Allocations.load();
    for (auto _ : state) {
        for (WideStringView format : Formats)
            for (double value : Values) benchmark::DoNotOptimize(FormatNumberValue(value, format));
    }
    const double values = static_cast<double>(state.iterations()) * ValuesPerPass;
    state.counters["seconds_per_value"] = benchmark::Counter(values, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_value"] = static_cast<double>(Allocations.load() - before) / values;
    state.SetItemsProcessed(static_cast<long long>(values));
}
BENCHMARK(BM_FormatTable);

// The painter's path: a cell style formats into the text buffer the painter reuses, so the
// steady state allocates nothing at all.
void BM_StyleFormatTable(benchmark::State& state)
{
    std::array<TGdGridStyle, Formats.size()> styles;
    for (std::size_t i = 0; i < Formats.size(); ++i) styles[i].SetFormatString(Formats[i]);
    WideString text;
    TColor color = clWindowText;
    for (const TGdGridStyle& style : styles) style.FormatValue(1, color, text);
    const long long before = Allocations.load();
    for (auto _ : state) {
        for (const TGdGridStyle& style : styles) {
            for (double value : Values) {
                style.FormatValue(value, color, text);
                benchmark::DoNotOptimize(text.data());
            }
        }
    }
    const double values = static_cast<double>(state.iterations()) * ValuesPerPass;
    state.counters["seconds_per_value"] = benchmark::Counter(values, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_value"] = static_cast<double>(Allocations.load() - before) / values;
    state.SetItemsProcessed(static_cast<long long>(values));
}
BENCHMARK(BM_StyleFormatTable);

// One format at a time, to see which kind of format costs what.
void BM_FormatOne(benchmark::State& state)
{
    const WideStringView format = Formats[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(WideToUtf8(format));
    for (auto _ : state)
        for (double value : Values) benchmark::DoNotOptimize(FormatNumberValue(value, format));
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(Values.size()));
}
BENCHMARK(BM_FormatOne)->DenseRange(0, static_cast<int>(Formats.size()) - 1);

} // namespace
