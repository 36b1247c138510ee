#pragma once

#include "platform/Geometry.h"

// Where a pop-up of Size opens under a cell's button, in screen pixels: its right edge one
// pixel past the button's right, its top one pixel under the button. It opens above the button
// (its bottom at the button's top + 1) when it would leave the bottom of the screen, and is moved
// right by the pop-up's width beyond the cell's when it would start left of the screen.
TRect PlaceDropDown(const TRect& ButtonOnScreen, int CellWidth, TSize Size, TSize Screen);
