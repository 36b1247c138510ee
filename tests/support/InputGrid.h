#pragma once

#include "grid/GXGrid.h"
#include "support/TestGrid.h"
#include "support/TestGrid.h"
#include "grid/input/GdCellMaskEdit.h"
#include "grid/input/GdEditor.h"
#include "platform/headless/FakeChildControls.h"
#include "platform/headless/FakeWindowHost.h"

#include <gtest/gtest.h>

// A grid of 5 data columns and 10 data rows in a 400 x 300 window, driven as a user would.
struct TInputGrid {
    TTestGrid Grid;
    TGdFakeWindowHost Host{Grid, {400, 300}};

    TInputGrid()
    {
        Grid.SetColCount(6);
        Grid.SetRowCount(11);
    }

    TGdGridSelection& Selection() { return Grid.GetSelection(); }
    TPoint Current() { return Selection().GetCurrent(); }
    TRect Selected() { return Selection().GetInclusiveRect(); }

    void Press(TVirtualKey key, TShiftState shift = {})
    {
        Grid.KeyDown(key, shift);
        Grid.KeyUp(key, shift);
    }
    // Characters typed at the grid: the first opens the editor, the rest go into it.
    void Type(WideStringView text)
    {
        for (char16_t c : text) {
            if (Grid.IsEditing())
                Edit().Type(c);
            else
                Grid.KeyPress(c);
        }
    }
    TGdFakeEdit& Edit() { return dynamic_cast<TGdFakeEdit&>(Grid.GetInplaceEditor().GetControl().Edit()); }

    // The middle of a cell, and clicks and drags there.
    TPoint Middle(int col, int row)
    {
        const TRect r = Grid.CellRectToPixels({col, row, col, row});
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void Click(int col, int row, TShiftState shift = {})
    {
        const TPoint p = Middle(col, row);
        Grid.MouseDown(TMouseButton::mbLeft, shift, p.X, p.Y);
        Grid.MouseUp(TMouseButton::mbLeft, shift, p.X, p.Y);
    }
    void Drag(TPoint from, TPoint to, TShiftState shift = {})
    {
        Grid.MouseDown(TMouseButton::mbLeft, shift, from.X, from.Y);
        Grid.MouseMove(shift, to.X, to.Y);
        Grid.MouseUp(TMouseButton::mbLeft, shift, to.X, to.Y);
    }
};
