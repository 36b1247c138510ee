#pragma once

#include "platform/GdPen.h"

#include <span>

// The on/off lengths of a pen's dashes, in units of the pen's width, starting with a drawn run:
// dash 18-6, dot 3-3, dash-dot 9-6-3-6, dash-dot-dot 9-3-3-3-3-3. Solid and clear pens have none.
std::span<const int> PenDashPattern(TPenStyle style);

// Whether the pixel at `phase` along a line (counted from its start) is drawn by a pen of the
// style and width; solid pens draw every pixel.
bool IsDashDrawn(TPenStyle style, int width, int phase);
