// Speed of the pieces every paint and every row-height fit goes through: breaking a wrapped
// cell's text into lines, and building and combining the regions of selection frames and copy
// outlines.
#include "platform/GdLineBreaker.h"
#include "platform/GdRegion.h"
#include "platform/headless/FixedTextMetrics.h"

#include <benchmark/benchmark.h>

namespace {

const WideString CellText = u"本月销售额较上月增长百分之十二，其中华东地区贡献最大。Sales in the eastern region rose "
                            u"by twelve percent, well-ahead of the forecast; 详见附表三。";

void BM_BreakWrappedCell(benchmark::State& state)
{
    const TGdFixedTextMetrics metrics;
    const TGdFont font;
    for (auto _ : state) benchmark::DoNotOptimize(BreakTextLines(metrics, font, CellText, 100));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BreakWrappedCell);

// The dashes of a copy outline around a 600 x 400 pixel range: 4-pixel dashes every 8 pixels.
std::vector<TRect> OutlineDashes()
{
    std::vector<TRect> dashes;
    for (int x = 0; x < 600; x += 8) {
        dashes.push_back({x, 0, x + 4, 1});
        dashes.push_back({x, 399, x + 4, 400});
    }
    for (int y = 0; y < 400; y += 8) {
        dashes.push_back({0, y, 1, y + 4});
        dashes.push_back({599, y, 600, y + 4});
    }
    return dashes;
}

void BM_RegionFromOutlineDashes(benchmark::State& state)
{
    const std::vector<TRect> dashes = OutlineDashes();
    for (auto _ : state) benchmark::DoNotOptimize(TGdRegion::FromRects(dashes));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RegionFromOutlineDashes);

void BM_SelectionFrameRegion(benchmark::State& state)
{
    for (auto _ : state) {
        const TGdRegion frame = TGdRegion(TRect{99, 49, 402, 302}) - TGdRegion(TRect{102, 52, 399, 299});
        const TGdRegion handle(TRect{397, 297, 404, 304});
        benchmark::DoNotOptimize((frame - handle) | TGdRegion(TRect{398, 298, 403, 303}));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SelectionFrameRegion);

} // namespace
