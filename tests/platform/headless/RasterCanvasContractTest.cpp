/*
 * Runs the shared canvas contract suite against the headless recording canvas. A surface wrapper
 * hands out the canvas and reads pixels back from its raster.
 */
#include "support/CanvasContract.h"
#include "platform/headless/RecordingCanvas.h"

namespace {

class TRecordingSurface final : public TCanvasUnderTest {
public:
    TRecordingSurface(int width, int height) : FCanvas(width, height) {}
    TGdCanvas& Canvas() override { return FCanvas; }
    TColor Pixel(int x, int y) override { return FCanvas.Pixel(x, y); }

private:
    TGdRecordingCanvas FCanvas;
};

// The factory builds a fresh surface of the asked size, and the name function labels this instance
// "Recording".
INSTANTIATE_TEST_SUITE_P(Headless, CanvasContract, testing::Values(TCanvasFactory([](int width, int height) {
                             return std::make_unique<TRecordingSurface>(width, height);
                         })),
                         [](const testing::TestParamInfo<TCanvasFactory>&) { return "Recording"; });

} // namespace
