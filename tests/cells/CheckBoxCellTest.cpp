/*
 * Tests check box cells in column B of a headless input sheet. It covers where CheckBoxRect puts
 * the box for a given cell size, caption and zoom, and how clicks and the space key toggle a box
 * as typed input that can be undone. It also checks that a cell too small for its box takes no
 * input and draws no box, and that a group name keeps at most one member checked. Box(row) goes
 * through S.At, while BoxCentre and Checked use FindCell, so they leave a missing cell alone and
 * Checked reads it as unchecked.
 */
#include "cells/GdStdCells.h"
#include "support/InputSheet.h"

#include <gtest/gtest.h>

class CheckBoxCellTest : public ::testing::Test {
protected:
    CheckBoxCellTest() { S.Grid.SetColumnCellClass(2, &CellClassOf<TGdCheckBoxCell>()); }
    TGdCheckBoxCell& Box(int row) { return dynamic_cast<TGdCheckBoxCell&>(S.At(2, row)); }
    TPoint BoxCentre(int row)
    {
        const TGdCell* cell = S.Grid.FindCell(2, row);
        const bool captioned = cell && !dynamic_cast<const TGdCheckBoxCell&>(*cell).GetCaption().empty();
        // A missing cell counts as uncaptioned; the box rectangle is taken at 100 % zoom.
        return CentreOf(*CheckBoxRect(S.Inside(2, row), captioned, 100));
    }
    bool Checked(int row) { return S.Grid.FindCell(2, row) && S.Grid.FindCell(2, row)->GetAsBoolean(); }

    TInputSheet S;
};

TEST(CheckBoxRect, SizesAndPlaces)
{
    const struct {
        TRect Cell;
        bool Captioned;
        int Zoom;
        std::optional<TRect> Box;
    } cases[] = {
        {{0, 0, 60, 20}, false, 100, TRect{23, 3, 36, 16}},
        {{0, 0, 60, 20}, true, 100, TRect{5, 3, 18, 16}},
        {{0, 0, 60, 21}, true, 150, TRect{8, 0, 28, 20}}, // 20 pixels at 150 %, in a cell just larger
        {{0, 0, 60, 20}, true, 150, std::nullopt},
        {{0, 0, 60, 13}, false, 100, std::nullopt},
        {{0, 0, 13, 20}, false, 100, std::nullopt},
        {{0, 0, 60, 14}, false, 100, TRect{23, 0, 36, 13}},
    };
    // In a 60 by 20 cell at 100 %, the 13-pixel box sits at left 23 and top 3 ((60 - 13) / 2 and
    // (20 - 13) / 2, truncated), or at left 5 once captioned. At 150 % the box is 20 pixels. The
    // cell must be at least one pixel larger than the box: 13 fails where 14 fits, and 20 fails
    // where 21 fits.
    for (const auto& c : cases) EXPECT_EQ(CheckBoxRect(c.Cell, c.Captioned, c.Zoom), c.Box) << c.Cell.Height() << " zoom " << c.Zoom;
}

TEST_F(CheckBoxCellTest, ClickInBoxAndSpaceToggleAsTypedInput)
{
    EXPECT_EQ(S.Grid.FindCell(2, 3), nullptr);
    // A click on the empty position creates the cell and commits True as if typed, as one undo
    // step.
    ExpectUndoRedoRoundTrip(S, [&] { S.ClickAt(BoxCentre(3)); }, "click on an empty check-box position");
    EXPECT_TRUE(Checked(3));
    EXPECT_EQ(S.History.ListUndo().front(), u"在 B3 中键入 \"True\"");
    ExpectUndoRedoRoundTrip(S, [&] { S.Type(u' '); }, "space");
    EXPECT_FALSE(Checked(3));

    Box(3).AddItem(u"同意");
    // Three pixels in from the right edge falls on the caption, which ignores clicks.
    S.ClickAt({S.Inside(2, 3).Right - 3, BoxCentre(3).Y});
    EXPECT_FALSE(Checked(3)) << "the caption takes no click";
    S.ClickAt(BoxCentre(3));
    EXPECT_TRUE(Checked(3)) << "the box moved left beside its caption";

    // With commits refused, the space key leaves the box checked.
    S.RefuseCommits();
    S.Type(u' ');
    EXPECT_TRUE(Checked(3)) << "a refused value changes nothing";

    S.ClickAt(CentreOf(S.Inside(1, 3)));
    EXPECT_EQ(S.Grid.FindCell(1, 3), nullptr) << "a click makes no text-box cell";
}

TEST_F(CheckBoxCellTest, TooSmallCellDrawsAndTakesNothing)
{
    int height = 10;
    while (S.Inside(2, 4).Height() != 13) S.Grid.SetRowHeight(4, ++height);
    S.ClickAt(CentreOf(S.Inside(2, 4)));
    S.Type(u' ');
    EXPECT_FALSE(Checked(4));
    // The box is checked directly, so any box drawn would show the check.
    Box(4).SetAsBoolean(true);
    S.Host.InvalidateAll();
    for (const TGdCanvasCall* glyph : S.Host.Paint().CallsOf(TGdCanvasOp::coDrawGlyph))
        EXPECT_NE(glyph->Rect.Top, S.Inside(2, 4).Top) << "a glyph in the 13-pixel cell";
    // One more pixel gives an inside of 14, where the checked box is drawn.
    S.Grid.SetRowHeight(4, height + 1);
    S.Host.InvalidateAll();
    bool drawn = false;
    for (const TGdCanvasCall* glyph : S.Host.Paint().CallsOf(TGdCanvasOp::coDrawGlyph))
        drawn |= glyph->Rect == *CheckBoxRect(S.Inside(2, 4), false, 100) && glyph->GlyphState.Contains(gsChecked);
    EXPECT_TRUE(drawn);
}

TEST_F(CheckBoxCellTest, GroupKeepsOneChecked)
{
    // Rows 2 to 4 share a group; row 5 is ungrouped and checked, to show that the group leaves it
    // alone.
    for (int row : {2, 3, 4}) Box(row).SetGroupName(u"甲组");
    Box(5).SetAsBoolean(true);
    S.ClickAt(BoxCentre(2));
    ExpectUndoRedoRoundTrip(S, [&] { S.ClickAt(BoxCentre(3)); }, "checking another member");
    EXPECT_FALSE(Checked(2));
    EXPECT_TRUE(Checked(3));
    EXPECT_TRUE(Checked(5)) << "outside the group";
    // Space on the current cell, B3, unchecks it, and no other member becomes checked in its
    // place.
    S.Type(u' ');
    EXPECT_FALSE(Checked(2)) << "unchecking leaves the others unchecked";
    EXPECT_FALSE(Checked(3));

    // Deleting row 4 destroys that member, so the group keeps only rows 2 and 3.
    S.Grid.DoDeleteRows(4, 1);
    EXPECT_EQ(S.Grid.GetCellGroups().Find(u"甲组")->Members().size(), 2u) << "a destroyed member leaves its group";
    // After the round trip the re-type stands; one more undo brings the check box back with its
    // group name.
    ExpectUndoRedoRoundTrip(S, [&] { S.Grid.SetCellClass(2, 2, &CellClassOf<TGdTextBoxCell>()); }, "re-typed member");
    S.History.Undo();
    EXPECT_EQ(Box(2).GetGroupName(), u"甲组");
}
