/*
 * Paints the demo surface once through a headless window host and checks the recorded drawing
 * calls: the three sample captions, 30 glyphs, 2 gradient fills, at least 15 poly-polylines and a
 * word-wrapped text block. It then moves the mouse over one cursor swatch and back out, and checks
 * that the host's cursor follows.
 */
#include "app/qt/DemoSurface.h"
#include "platform/headless/FakeWindowHost.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoSurface, DrawsEverySampleAndShowsTheGridCursors)
{
    TDemoSurfaceControl demo;
    // The host is sized to the demo's own Width and Height, so every sample lies inside the
    // painted area.
    TGdFakeWindowHost host(demo, {TDemoSurfaceControl::Width, TDemoSurfaceControl::Height});
    const TGdRecordingCanvas& screen = host.Paint();

    for (const WideStringView name : {u"左上", u"居中", u"右下"}) EXPECT_NE(screen.FindText(name), nullptr);
    EXPECT_EQ(screen.CallsOf(TGdCanvasOp::coDrawGlyph).size(), 30u);
    EXPECT_EQ(screen.CallsOf(TGdCanvasOp::coGradientFill).size(), 2u);
    EXPECT_GE(screen.CallsOf(TGdCanvasOp::coPolyPolyline).size(), 15u);
    const std::vector<const TGdCanvasCall*> wrapped = screen.CallsOf(TGdCanvasOp::coDrawText);
    bool sawWrappedBlock = false;
    // A wrapped block is a DrawText call that has DT_WORDBREAK set and was split into more than
    // three runs. Shorter or unwrapped text calls do not count.
    for (const TGdCanvasCall* call : wrapped) sawWrappedBlock |= (call->Flags & DT_WORDBREAK) != 0 && call->Runs.size() > 3;
    EXPECT_TRUE(sawWrappedBlock);

    // The swatch is indexed by the cursor's offset from crGridWhiteCross. The hand-hold cursor
    // therefore sits at index crGridHandHold - crGridWhiteCross.
    const TRect swatch = TDemoSurfaceControl::CursorSwatch(crGridHandHold - crGridWhiteCross);
    // One pixel in from the swatch's top-left corner lands inside it rather than on its edge.
    demo.MouseMove({}, swatch.Left + 1, swatch.Top + 1);
    EXPECT_EQ(host.Cursor(), crGridHandHold);
    demo.MouseMove({}, 1, 1);
    EXPECT_EQ(host.Cursor(), crDefault);
}

} // namespace
