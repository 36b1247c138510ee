#include "platform/GdFont.h"

#include <gtest/gtest.h>

TEST(Font, EqualFontsShareOneRecord)
{
    TGdFont a;
    TGdFont b;
    a.SetStyle({fsBold});
    b.SetStyle({fsBold});
    EXPECT_TRUE(a.SharesDataWith(b));
    EXPECT_EQ(a, b);

    TGdFontData data;
    data.Style = {fsBold};
    EXPECT_TRUE(TGdFont(data).SharesDataWith(a));
}

TEST(Font, DifferentFontsDoNotShareAndChangesDoNotLeak)
{
    TGdFont a;
    TGdFont b = a;
    b.SetColor(clRed);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.GetColor(), clWindowText); // the copy's change never reaches the original
    b.SetColor(clWindowText);
    EXPECT_EQ(a, b);

    TGdFont c;
    c.SetName("黑体");
    EXPECT_NE(a, c);
}

TEST(Font, SizeAndResolution)
{
    TGdFont font;
    EXPECT_EQ(font.GetName(), "宋体");
    EXPECT_EQ(font.GetHeight(), -12);
    EXPECT_EQ(font.GetSize(), 9);
    font.SetSize(12);
    EXPECT_EQ(font.GetHeight(), -16);
    font.SetPixelsPerInch(600); // printing scales the pixel height, the point size stays
    EXPECT_EQ(font.GetHeight(), -100);
    EXPECT_EQ(font.GetSize(), 12);
}

TEST(Font, RecordIsFreedAndReCreatedAfterLastUse)
{
    TGdFontData data;
    data.Name = "仅此一次";
    {
        TGdFont once(data);
        EXPECT_EQ(once.GetName(), "仅此一次");
    }
    TGdFont again(data); // the pool entry of the freed record must not be handed out
    EXPECT_EQ(again.GetName(), "仅此一次");
}
