/*
 * Checks how an image cell paints. Its integer value picks a picture from the grid's list by
 * index, and the style's horizontal alignment places or stretches that picture inside the cell.
 * The fixture gives cell (2,2) the image cell class and two pictures. Pictures() repaints the host
 * and returns the rectangle of each picture drawn.
 */
#include "cells/GdStdCells.h"
#include "platform/GdBitmap.h"
#include "platform/GdPicture.h"
#include "support/InputGrid.h"

#include <gtest/gtest.h>

class ImageCellTest : public ::testing::Test {
protected:
    ImageCellTest()
    {
        T.Grid.SetColWidth(2, 80);
        T.Grid.SetRowHeight(2, 40);
        T.Grid.SetCellClass(2, 2, &CellClassOf<TGdImageCell>());
        // Index 0 is a 10 by 8 picture and index 1 is 4 by 4; the expected rectangles below use
        // the first one's size.
        T.Grid.AddImage(TGdPicture::FromBitmap(TGdBitmap(10, 8)));
        T.Grid.AddImage(TGdPicture::FromBitmap(TGdBitmap(4, 4)));
    }
    std::vector<TRect> Pictures()
    {
        // Invalidating first forces a full repaint, so only what the current value and style draw
        // is reported.
        T.Host.InvalidateAll();
        std::vector<TRect> rects;
        for (const TGdCanvasCall* call : T.Host.Paint().CallsOf(TGdCanvasOp::coDrawPicture)) rects.push_back(call->Rect);
        return rects;
    }

    TInputGrid T;
};

TEST_F(ImageCellTest, AlignmentsPlaceThePicture)
{
    TGdCell& cell = T.Grid.Cells(2, 2);
    cell.SetAsInteger(0);
    const TRect r = T.Grid.CellInsideRect(2, 2);
    // This centres the 8-pixel-high picture vertically: for an inside rect from 0 to 40 it gives
    // 16.
    const int top = (r.Top + r.Bottom - 8) / 2;
    const struct {
        TGdGridHorzAlign Align;
        TRect Picture;
    } cases[] = {
        {TGdGridHorzAlign::haLeft, {r.Left, top, r.Left + 10, top + 8}},
        {TGdGridHorzAlign::haCenter, {(r.Left + r.Right - 10) / 2, top, (r.Left + r.Right - 10) / 2 + 10, top + 8}},
        {TGdGridHorzAlign::haRight, {r.Right - 10, top, r.Right, top + 8}},
        {TGdGridHorzAlign::haGeneral, r},
        {TGdGridHorzAlign::haFill, r},
    };
    for (const auto& c : cases) {
        cell.ChangeStyle([&](TGdGridStyle& style) { style.SetHorzAlign(c.Align); });
        EXPECT_EQ(Pictures(), (std::vector<TRect>{c.Picture})) << static_cast<int>(c.Align);
    }
}

TEST_F(ImageCellTest, NumbersNamingNoPictureDrawNothing)
{
    TGdCell& cell = T.Grid.Cells(2, 2);
    cell.SetAsInteger(3);
    EXPECT_TRUE(Pictures().empty()) << "beyond the list";
    cell.SetAsInteger(-1);
    EXPECT_TRUE(Pictures().empty());
    cell.SetAsFloat(1e20);
    EXPECT_TRUE(Pictures().empty()) << "beyond the integer range";
    cell.SetAsWideString(u"1");
    EXPECT_TRUE(Pictures().empty()) << "not a number";
    cell.SetAsFloat(1);
    EXPECT_EQ(Pictures().size(), 1u);
}
