#pragma once

#include "platform/Geometry.h"

// The fill handle: a 5 x 5 pixel square centred on the bottom-right corner of the selection's
// pixel rectangle (right and bottom exclusive, so the corner is where the grid lines cross).
inline TRect FillHandleRect(const TRect& SelectionPixels)
{
    return {SelectionPixels.Right - 2, SelectionPixels.Bottom - 2, SelectionPixels.Right + 3, SelectionPixels.Bottom + 3};
}
