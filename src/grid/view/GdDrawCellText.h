#pragma once

#include "platform/GdCanvas.h"
#include "style/GdStyleRecord.h"

// How a cell's text is placed in its rectangle.
struct TGdCellTextLayout {
    TGdGridHorzAlign HorzAlign = TGdGridHorzAlign::haLeft;
    TGdGridVertAlign VertAlign = TGdGridVertAlign::vaCenter;
    bool Wrap = false;
    bool Shrink = false; // a single line too wide is drawn in a smaller font
    bool Number = false; // without Shrink, a single line too wide shows "#" across the cell
};

// Draws a cell's text transparently in the canvas font, inside Rect narrowed by 2 pixels (scaled
// by the font's resolution over the screen's) on each side. A single line (no wrapping, no line
// break) is drawn in one call, shrunk a point at a time while it is too wide when Shrink is on,
// replaced by "#" signs across the width when it is a Number too wide (cut, it would read as
// another number);
// several lines are broken by the shared line breaker and drawn one by one, as many as fit
// (the last one cut at the bottom), placed by the vertical alignment.
void DrawCellText(TGdCanvas& Canvas, const TRect& Rect, WideStringView Text, const TGdCellTextLayout& Layout);
