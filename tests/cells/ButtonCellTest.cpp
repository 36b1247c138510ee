/*
 * Checks the ellipsis button cell on a headless input grid. Column B gets the button cell class,
 * and the grid's OnCellButtonClick handler records each click's column and row. Tests feed raw
 * mouse calls and read the button's pressed and hot flags through State. They check mouse capture
 * on both the host and the grid, then paint, comparing the push-button glyph and the in-place
 * editor's bounds with CellButtonRect at two zoom levels.
 */
#include "cells/GdStdCells.h"
#include "support/InputGrid.h"

#include <gtest/gtest.h>

class ButtonCellTest : public ::testing::Test {
protected:
    ButtonCellTest()
    {
        T.Grid.SetColumnCellClass(2, &CellClassOf<TGdEllipsisBtnCell>());
        // Clicks grows only when the grid reports a button click, so its size counts completed
        // clicks.
        T.Grid.OnCellButtonClick = [this](TGdCell&, int col, int row) { Clicks.push_back({col, row}); };
    }
    TGdEllipsisBtnCell& Button() { return dynamic_cast<TGdEllipsisBtnCell&>(T.Grid.Cells(2, 3)); }
    // The point on the button is the centre of CellButtonRect taken over B3's inside rectangle.
    TPoint OnButton() { return CentreOf(CellButtonRect(T.Grid, T.Grid.CellInsideRect(2, 3))); }
    static TPoint CentreOf(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
    // Both flags are joined into one string; e.g. pressed but not hot gives "pressed -".
    std::string State() { return std::string(Button().IsPressed() ? "pressed" : "-") + (Button().IsHot() ? " hot" : " -"); }

    TInputGrid T;
    std::vector<TPoint> Clicks;
};

TEST_F(ButtonCellTest, PressLeaveReturnRelease)
{
    const TPoint on = OnButton();
    const TPoint off = CentreOf(T.Grid.CellInsideRect(1, 3));
    // The first press and release only make B3 current; the button reacts only once its cell is
    // current.
    T.Grid.MouseDown(TMouseButton::mbLeft, {}, on.X, on.Y);
    T.Grid.MouseUp(TMouseButton::mbLeft, {}, on.X, on.Y);
    EXPECT_EQ(T.Current(), (TPoint{2, 3}));
    EXPECT_TRUE(Clicks.empty()) << "the click that makes the cell current only selects it";

    const struct {
        const char* Step;
        std::function<void()> Act;
        std::string State;
        bool Captured;
    } steps[] = {
        {"press", [&] { T.Grid.MouseDown(TMouseButton::mbLeft, {}, on.X, on.Y); }, "pressed hot", true},
        {"leave", [&] { T.Grid.MouseMove({}, off.X, off.Y); }, "pressed -", true},
        {"return", [&] { T.Grid.MouseMove({}, on.X, on.Y); }, "pressed hot", true},
        {"release", [&] { T.Grid.MouseUp(TMouseButton::mbLeft, {}, on.X, on.Y); }, "- -", false},
    };
    // Each step acts, then the state and both capture checks must match that step's row of the
    // table.
    for (const auto& step : steps) {
        step.Act();
        EXPECT_EQ(State(), step.State) << step.Step;
        EXPECT_EQ(T.Host.HasCapture(), step.Captured) << step.Step;
        EXPECT_EQ(T.Grid.GetCaptureCell() != nullptr, step.Captured) << step.Step;
    }
    EXPECT_EQ(Clicks, (std::vector<TPoint>{{2, 3}}));
    EXPECT_EQ(T.Selected(), (TRect{2, 3, 2, 3})) << "the press started no drag selection";

    // A press dragged off and released away gives no second click; neither does a press ended by
    // CancelMode.
    T.Grid.MouseDown(TMouseButton::mbLeft, {}, on.X, on.Y);
    T.Grid.MouseMove({}, off.X, off.Y);
    T.Grid.MouseUp(TMouseButton::mbLeft, {}, off.X, off.Y);
    T.Grid.MouseDown(TMouseButton::mbLeft, {}, on.X, on.Y);
    T.Grid.CancelMode();
    EXPECT_EQ(State(), "- -") << "cancel mode ends the press";
    EXPECT_EQ(Clicks.size(), 1u) << "released away from the button, or cancelled: no click";
}

TEST_F(ButtonCellTest, ButtonPaintsOnCurrentCellAndStaysBesideTheEditor)
{
    T.Selection().SetCurrent({2, 3});
    T.Host.InvalidateAll();
    std::vector<TRect> buttons;
    for (const TGdCanvasCall* glyph : T.Host.Paint().CallsOf(TGdCanvasOp::coDrawGlyph))
        if (glyph->Glyph == TGdGlyphKind::gkPushButton) buttons.push_back(glyph->Rect);
    const TRect button = CellButtonRect(T.Grid, T.Grid.CellInsideRect(2, 3));
    EXPECT_EQ(button.Width(), 17);
    // The painted glyph is one pixel larger than CellButtonRect on the right and bottom, so those
    // edges are compared plus one.
    EXPECT_EQ(buttons, (std::vector<TRect>{{button.Left, button.Top, button.Right + 1, button.Bottom + 1}}));

    T.Press(VK_F2);
    ASSERT_TRUE(T.Grid.IsEditing());
    // The editor ends exactly where the button starts, so it never covers the button.
    EXPECT_EQ(T.Edit().GetBounds().Right, button.Left);
    T.Grid.SetZoom(200);
    EXPECT_EQ(T.Edit().GetBounds().Right, CellButtonRect(T.Grid, T.Grid.CellInsideRect(2, 3)).Left) << "zoomed";
    // At 200 % zoom the 17-pixel button becomes 34 pixels wide.
    EXPECT_EQ(CellButtonRect(T.Grid, T.Grid.CellInsideRect(2, 3)).Width(), 34);
}
