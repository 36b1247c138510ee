#pragma once

#include "cells/GdPrintGridRange.h"

class TGdCustomGrid;

// A run of grid lines: Count lines from First; a count of 0 is no band.
struct TGdLineBand {
    int First = 0;
    int Count = 0;
    int End() const { return First + Count; } // one past the last line
    bool Holds(int Index) const { return Index >= First && Index < End(); }
    friend bool operator==(const TGdLineBand&, const TGdLineBand&) = default;
};

// The cells a report prints: the body's inclusive bounds (Right < Left or Bottom < Top: nothing)
// and the four title bands, every value inside the grid.
struct TGdPrintBounds {
    int Left = 0;
    int Top = 0;
    int Right = -1;
    int Bottom = -1;
    TGdLineBand TopTitles;
    TGdLineBand BottomTitles;
    TGdLineBand LeftTitles;
    TGdLineBand RightTitles;
    friend bool operator==(const TGdPrintBounds&, const TGdPrintBounds&) = default;
};

// The last column and row holding a value, a style or a merge, found from the stored cells and
// merges; -1 when the grid holds none.
struct TGdUsedEnd {
    int Col = -1;
    int Row = -1;
};
TGdUsedEnd UsedEndOf(const TGdCustomGrid& Grid);

// The bounds of a print range on a grid. Printing all, and a count meaning "to the last", ends at
// the used range. A body starting inside the top (left) titles starts after them, one ending
// inside the bottom (right) titles ends before them, so that no line prints twice on a page.
TGdPrintBounds PrintBoundsOf(const TGdCustomGrid& Grid, const TGdPrintGridRange& Range);
