#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <vector>

// What the grid draws over its cells in every paint, as state rather than as pixels inverted
// on the screen: the outline of a copied range or of a range being picked, the outlines of the ranges the formula being
// edited refers to, and comment boxes.

// The timers the grid asks of its window, by id.
enum TGdGridTimer : int { gtCopyOutline = 1, gtAutoScroll = 2, gtPostilDelay = 3, gtPickingOutline = 4 };

// The copied range (inclusive cells) and how far its dashes have marched.
struct TGdCopyOutline {
    static constexpr int Interval = 200; // milliseconds per step
    static constexpr int Dash = 4;       // pixels of each dash and each gap
    bool Shown = false;
    TRect Cells;
    int Phase = 0; // 0 .. 2 x Dash - 1, advanced one pixel a step

    // Whether the outline's pixel at Offset along an edge (from the outline's corner) is dark.
    bool IsDark(int Offset) const { return ((Offset + 2 * Dash - Phase) / Dash) % 2 == 0; }
};

// A range (inclusive cells) the formula being edited refers to, outlined in its colour.
struct TGdReferenceOutline {
    TRect Cells;
    TColor Color = clBlack;
    friend bool operator==(const TGdReferenceOutline&, const TGdReferenceOutline&) = default;
};

// The colour of the Index-th reference of a formula (taken in turn from seven colours).
TColor ReferenceOutlineColor(int Index);
// The outlines of a formula's references (inclusive cell rectangles, in the formula's order),
// each in its turn's colour.
std::vector<TGdReferenceOutline> ReferenceOutlinesInTurn(const std::vector<TRect>& Ranges);

// Sizes of a comment box and where it opens next to its cell.
struct TGdPostilBoxLayout {
    static constexpr int Width = 200;
    static constexpr int Height = 100;
    static constexpr int GapRight = 15;  // right of the cell's right edge
    static constexpr int Rise = 10;      // above the cell's top
    static constexpr int GapLeft = 5;    // when it opens to the left of the cell
    static constexpr int Shadow = 2;
    static constexpr int TextInset = 2;
};
