#pragma once

// Pieces of the grid view shared by its painting and its invalidation.
#include "grid/view/GXGridOverlays.h"
#include "platform/GdCanvas.h"
#include "platform/Geometry.h"

class TGdCustomGrid;

// Where an inclusive cell rectangle may show: right of the row headers and below the column
// headers (their last grid line included), and past the freeze lines when the rectangle starts
// in the scrolled part. Open to the right and bottom.
TRect ShownAreaOf(const TGdCustomGrid& Grid, const TRect& Cells);

// The highlight of the selection: every range blended with the selection colour, except the
// current cell; then the frame and the fill handle.
void PaintSelection(const TGdCustomGrid& Grid, TGdCanvas& Canvas, const TRect& Update);
// The copy outline, the reference outlines and the comment boxes.
void PaintOverlays(const TGdCustomGrid& Grid, TGdCanvas& Canvas, const TRect& Update);
// The dashed band of the copy outline around a pixel rectangle, split into its dark and light
// pixels for the current phase.
void CopyOutlineRegions(const TRect& Pixels, const TGdCopyOutline& Outline, TGdRegion& Dark, TGdRegion& Light);
