/*
 * Draws an image cell's picture, chosen by the cell's numeric value, placed horizontally by the
 * alignment style and centred vertically.
 */
#include "cells/GdImageCell.h"

#include "cells/GdCellGlyphs.h"
#include "grid/view/GdCellPaint.h"

void TGdImageCell::PaintPosition(const TGdCellPaint& Paint)
{
    // A cell whose value is not numeric draws nothing.
    if (!Paint.IsNumeric()) return;
    const TGdPicture* picture = Paint.Grid.Images(CellIndexValue(Paint.Cell));
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) return;
    const TRect& r = Paint.Rect;
    // For example, a rect from 10 to 40 with a picture 16 high gives top = (50 - 16) / 2 = 17.
    const int top = (r.Top + r.Bottom - picture->Height()) / 2;
    int left = 0;
    switch (Paint.EffectiveStyle(TGdStyleGroup::sgAlignment).GetHorzAlign()) {
    case TGdGridHorzAlign::haLeft: left = r.Left; break;
    case TGdGridHorzAlign::haCenter: left = (r.Left + r.Right - picture->Width()) / 2; break;
    case TGdGridHorzAlign::haRight: left = r.Right - picture->Width(); break;
    // Any other alignment stretches the picture over the whole rect and returns here, so that path
    // sets no clip.
    default: Paint.Canvas.DrawPicture(r, *picture); return;
    }
    Paint.Canvas.SaveState();
    // The clip keeps a picture larger than the cell inside it; RestoreState brings the previous
    // clip back.
    Paint.Canvas.IntersectClipRect(r);
    Paint.Canvas.DrawPicture({left, top, left + picture->Width(), top + picture->Height()}, *picture);
    Paint.Canvas.RestoreState();
}
