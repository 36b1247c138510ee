#pragma once

// Giving every position of a sheet's selection one cell type.
#include "grid/model/GdGridClasses.h"
#include "platform/Geometry.h"

#include <vector>

class TGdCustomDataGrid;
class TGdCustomGrid;
class TGridHelper;

// Whole columns and rows take the type as theirs, so the cost is the lines, not the area; the
// positions in them with a type of their own follow. Other ranges set each position. The caller
// brackets it as one step of the history.
void SetSelectionCellType(TGdCustomDataGrid& Sheet, TGridHelper& Helper, TGdCellType Type);

// The selection's ranges (inclusive) that are neither whole columns nor whole rows.
std::vector<TRect> SelectedCellRanges(const TGdCustomGrid& Sheet);
