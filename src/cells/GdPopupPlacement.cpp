/*
 * Places a drop-down rectangle under a cell's button, moving it above or rightward when it would
 * leave the screen.
 */
#include "cells/GdPopupPlacement.h"

TRect PlaceDropDown(const TRect& ButtonOnScreen, int CellWidth, TSize Size, TSize Screen)
{
    int x = ButtonOnScreen.Right - Size.cx + 1;
    int y = ButtonOnScreen.Bottom + 1;
    if (y + Size.cy > Screen.cy) y = ButtonOnScreen.Top + 1 - Size.cy;
    if (x < 0) x += Size.cx - CellWidth;
    return {x, y, x + Size.cx, y + Size.cy};
}
