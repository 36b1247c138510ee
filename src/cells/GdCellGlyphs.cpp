/*
 * Provides helpers shared by glyph cells: a test for the grid's current cell, and a conversion of
 * a cell's value to an integer index.
 */
#include "cells/GdCellGlyphs.h"

#include "platform/GdError.h"

#include <climits>
#include <cmath>

bool IsCurrentPosition(const TGdCustomGrid& Grid, int Col, int Row) { return Grid.GetSelection().GetCurrent() == TPoint{Col, Row}; }

int CellIndexValue(const TGdCell* Cell)
{
    if (!Cell || Cell->GetValueType() == zvtNull) return -1;
    if (Cell->GetValueType() == zvtInteger) return Cell->GetAsInteger();
    try {
        const double value = std::round(Cell->GetAsFloat());
        // The negated range test also rejects NaN.
        if (!(value >= INT_MIN && value <= INT_MAX)) return -1;
        return static_cast<int>(value);
    } catch (const EGdError&) {
        return -1;
    }
}
