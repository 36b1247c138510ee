#pragma once

#include "cells/GdDataCell.h"

#include <optional>

// The glyphs of check boxes and radio items: a square of 13 pixels kept 5 pixels from the cell's
// edge and from its text, scaled by the grid's zoom.
constexpr int GlyphSize = 13;
constexpr int GlyphMargin = 5;

// Whether the position is the grid's current cell.
bool IsCurrentPosition(const TGdCustomGrid& Grid, int Col, int Row);

// The value read as an index: -1 when it is empty or cannot be read as a whole number within the
// integer range (a text that is no number, a number too large).
int CellIndexValue(const TGdCell* Cell);
