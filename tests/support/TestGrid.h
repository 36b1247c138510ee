#pragma once

#include "cells/GdStdCells.h"
#include "grid/GXGrid.h"
#include "platform/headless/FixedTextMetrics.h"

// The fixed text metrics every test measures with while no window hosts its grid.
inline const TGdFixedTextMetrics& TestTextMetrics()
{
    static const TGdFixedTextMetrics metrics;
    return metrics;
}

// A bare grid as the grid layer's tests use it: a sheet's cell classes and the test metrics, but
// no formula registry, history or prompts (tests install what they exercise).
class TTestGrid : public TGdCustomGrid {
public:
    TTestGrid() : TGdCustomGrid(StandardCellClasses()) { SetTextMetrics(&TestTextMetrics()); }
};
