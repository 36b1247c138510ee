#pragma once

#include "formula/GdFormulas.h"
#include "grid/GXGrid.h"
#include "history/GdGridUnRedo.h"

#include <memory>

// A small sheet-like grid with the formula engine and an edit history attached. The history is
// declared first: the grid tells it when it goes.
struct TGridTestSheet {
    explicit TGridTestSheet(int cols = 6, int rows = 8)
    {
        Grid.SetColCount(cols);
        Grid.SetRowCount(rows);
        Grid.SetFormulaHost(std::make_unique<TGdDataGridFormulas>(Grid));
        Grid.SetOptionsEx(Grid.GetOptionsEx() | TGridOptionsEx{goxSupportFormula, goxAutoCalculate});
        Grid.SetCommandSink(&History);
    }

    TGdCell& At(int col, int row) { return Grid.Cells(col, row); }

    TVelaGridCommandHistory History;
    TGdCustomGrid Grid;
};
