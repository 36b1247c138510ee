#include "platform/headless/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

// The classic expand button: a 9 x 9 box in the shadow colour, white inside, a black minus, and
// for a closed branch the bar that makes it a plus.
TEST(TreeBranchGlyph, ClassicBoxShowsPlusWhenClosedAndMinusWhenOpen)
{
    TGdRecordingCanvas closed;
    TGdRecordingCanvas opened;
    closed.DrawGlyph({0, 0, 9, 9}, TGdGlyphKind::gkTreeBranch, {});
    opened.DrawGlyph({0, 0, 9, 9}, TGdGlyphKind::gkTreeBranch, {gsChecked});
    for (const TGdRecordingCanvas* canvas : {&closed, &opened}) {
        EXPECT_NE(canvas->Pixel(0, 0), clWhite);
        EXPECT_EQ(canvas->Pixel(0, 0), canvas->Pixel(8, 8));
        EXPECT_EQ(canvas->Pixel(1, 1), clWhite);
        EXPECT_EQ(canvas->Pixel(2, 4), clBlack);
        EXPECT_EQ(canvas->Pixel(6, 4), clBlack);
        EXPECT_EQ(canvas->Pixel(9, 9), clWhite); // nothing outside the box
    }
    EXPECT_EQ(closed.Pixel(4, 2), clBlack);
    EXPECT_EQ(closed.Pixel(4, 6), clBlack);
    EXPECT_EQ(opened.Pixel(4, 2), clWhite);
}

TEST(TreeBranchGlyph, MixedCheckBoxDiffersFromBothOthers)
{
    TGdRecordingCanvas plain;
    TGdRecordingCanvas checked;
    TGdRecordingCanvas mixed;
    plain.DrawGlyph({0, 0, 13, 13}, TGdGlyphKind::gkCheckBox, {});
    checked.DrawGlyph({0, 0, 13, 13}, TGdGlyphKind::gkCheckBox, {gsChecked});
    mixed.DrawGlyph({0, 0, 13, 13}, TGdGlyphKind::gkCheckBox, {gsMixed});
    EXPECT_NE(mixed.Bitmap(), plain.Bitmap());
    EXPECT_NE(mixed.Bitmap(), checked.Bitmap());
    EXPECT_NE(mixed.Pixel(6, 6), clWhite);
}

} // namespace
