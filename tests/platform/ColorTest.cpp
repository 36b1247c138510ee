/*
 * Checks ColorToRGB. A system colour (clSystemColor with an index) resolves through a palette, and
 * an index the palette does not know gives black. Plain RGB values and clNone pass through
 * unchanged. The file also checks RGB packing and channel extraction.
 */
#include "platform/Color.h"

#include <gtest/gtest.h>

TEST(Color, ResolvesSystemColoursThroughThePalette)
{
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC8D0D4u);
    EXPECT_EQ(ColorToRGB(clHighlight), 0x6A240Au);
    EXPECT_EQ(ColorToRGB(clInfoBk), 0xE1FFFFu);
    EXPECT_EQ(ColorToRGB(clSystemColor | 200), clBlack); // unknown index
}

TEST(Color, LeavesOtherValuesAlone)
{
    EXPECT_EQ(ColorToRGB(0x00123456), 0x00123456u);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x00563412u); // 0x00BBGGRR
    EXPECT_EQ(GetRValue(0x00563412), 0x12);
    EXPECT_EQ(GetBValue(0x00563412), 0x56);
}

TEST(Color, UsesTheGivenPalette)
{
    struct TInverted final : IGdPalette {
        // Flips every channel of the classic colour, so white clWindow becomes black; clRed is no
        // system colour and never reaches the palette.
        TColor SystemColor(int index) const override { return ClassicPalette().SystemColor(index) ^ 0xFFFFFF; }
    } inverted;
    EXPECT_EQ(ColorToRGB(clWindow, inverted), clBlack);
    EXPECT_EQ(ColorToRGB(clRed, inverted), clRed);
}
