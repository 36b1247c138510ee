/*
 * Drives mouse drags on a sheet whose B2:C3 holds each cell's own name. It checks that dragging
 * the selection's frame moves the cells, that Ctrl at the drop copies them, and that a drop in
 * place records nothing. TDragSheet presses on the left frame, moves to the target cell and
 * releases there, so a test only gives the offset in cells. The last test shows that a paste made
 * while the editor is open leaves the cells unchanged.
 */
#include "platform/GdCursors.h"
#include "platform/headless/MemoryClipboard.h"
#include "support/InputSheet.h"
#include "support/NoClipboardForms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// B2:C3 holds its names, selected; the drag grabs the selection's left frame.
struct TDragSheet : TInputSheet {
    TDragSheet()
    {
        for (int row = 2; row <= 3; ++row)
            for (int col = 2; col <= 3; ++col) At(col, row).SetAsWideString(Utf8ToWide(CellName(col, row)));
        Grid.FocusIn();
        Grid.GetSelection().SelectRange(2, 2, 3, 3);
    }
    // The point lies on the left pixel edge of B2:C3 at the height of B2's centre, where the
    // cursor becomes crSizeAll.
    TPoint Frame() { return {Grid.CellRectToPixels({2, 2, 3, 3}).Left, CentreOf(Inside(2, 2)).Y}; }
    // Drags the frame by as many cells, pressing Shift at the drop.
    void DragBy(int cols, int rows, TShiftState shift = {})
    {
        const TPoint from = Frame();
        Grid.MouseDown(TMouseButton::mbLeft, {}, from.X, from.Y);
        // The target is counted from B2, so DragBy(1, 2) drops on C4 and B2:C3 lands on C4:D5.
        const TPoint to = CentreOf(Inside(2 + cols, 2 + rows));
        Grid.MouseMove({}, to.X, to.Y);
        Grid.MouseUp(TMouseButton::mbLeft, shift, to.X, to.Y);
    }
};

TEST(CopyDrag, DraggingTheSelectionsFrameMovesItsCells)
{
    TDragSheet s;
    const TPoint frame = s.Frame();
    s.Move(frame);
    EXPECT_EQ(s.Host.Cursor(), crSizeAll);
    TRect selected;
    ExpectUndoRedoRoundTrip(s, [&] {
        // With offset (1, 2), B2 goes to C4 and C3 to D5, and the selection follows to {3, 4, 4,
        // 5}.
        s.DragBy(1, 2);
        selected = s.Grid.GetSelection().GetInclusiveRect();
    }, "drag");
    EXPECT_EQ(s.History.ListUndo().front(), u"拖放");
    EXPECT_EQ(s.Text(3, 4), Utf8ToWide(CellName(2, 2)));
    EXPECT_EQ(s.Text(4, 5), Utf8ToWide(CellName(3, 3)));
    EXPECT_EQ(s.Text(2, 2), u"") << "moved, not copied";
    EXPECT_EQ(selected, (TRect{3, 4, 4, 5}));
}

TEST(CopyDrag, CtrlAtTheDropCopiesAndADropInPlaceDoesNothing)
{
    TDragSheet s;
    // Ctrl is given only at MouseUp and still turns the move into a copy, here to D2.
    s.DragBy(2, 0, TShiftState{ssCtrl});
    EXPECT_EQ(s.Text(4, 2), Utf8ToWide(CellName(2, 2)));
    EXPECT_EQ(s.Text(2, 2), Utf8ToWide(CellName(2, 2)));

    TDragSheet still;
    still.DragBy(0, 0);
    EXPECT_FALSE(still.History.CanUndo());
    EXPECT_EQ(still.Text(2, 2), Utf8ToWide(CellName(2, 2)));
}

// While the editor is open, a paste is the editor's: the cells stay.
TEST(CopyDrag, PastingWhileEditingLeavesTheCells)
{
    TGdMemoryClipboard clipboard; // outlives the sheet
    TNoClipboardForms forms;
    TDragSheet s;
    // Clipboard and forms are handed to the grid so DoCopy and DoPaste have somewhere to go.
    s.Grid.SetClipboard(&clipboard, &forms);
    s.Grid.DoCopy({2, 2, 2, 2});
    s.Select(4, 4);
    s.Grid.ShowEditor();
    ASSERT_TRUE(s.Grid.IsEditing());
    s.Grid.DoPaste({4, 4, 4, 4});
    EXPECT_TRUE(s.Grid.IsEditing());
    // D4 ends empty, so neither the paste nor closing the editor wrote to the cell.
    s.Grid.HideEditor(false);
    EXPECT_EQ(s.Text(4, 4), u"");
}

} // namespace
