/*
 * Drives a TTestSheet through a 400 by 300 fake window host with single mouse and key events. It
 * also offers helpers to aim at points inside cells.
 */
#pragma once

#include "platform/headless/FakeWindowHost.h"
#include "support/TestSheet.h"

// A test sheet in a 400 x 300 window, clicked and typed at as a user would.
struct TInputSheet : TTestSheet {
    TGdFakeWindowHost Host{Grid, {400, 300}};

    TInputSheet() : TTestSheet(6, 11) {}

    TRect Inside(int col, int row) { return Grid.CellInsideRect(col, row); }
    void Down(TPoint p) { Grid.MouseDown(TMouseButton::mbLeft, {}, p.X, p.Y); }
    void Move(TPoint p) { Grid.MouseMove({}, p.X, p.Y); }
    void Up(TPoint p) { Grid.MouseUp(TMouseButton::mbLeft, {}, p.X, p.Y); }
    // Down and up at the same point with no move between them, so a click never becomes a drag.
    void ClickAt(TPoint p)
    {
        Down(p);
        Up(p);
    }
    void Select(int col, int row) { Grid.GetSelection().SetCurrent({col, row}); }
    void Press(TVirtualKey key)
    {
        Grid.KeyDown(key, {});
        Grid.KeyUp(key, {});
    }
    void Type(char16_t key) { Grid.KeyPress(key); }
    // Refuses every commit through OnCompleteEditW.
    void RefuseCommits()
    {
        // Replaces any earlier handler and refuses whatever cell and text it is given.
        Grid.OnCompleteEditW = [](TGdCustomGrid&, TGdCellCoord, const WideString&, bool& allow) { allow = false; };
    }
};

// Integer division rounds the centre down. For example, Left 0 and Right 5 give 2.
inline TPoint CentreOf(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
