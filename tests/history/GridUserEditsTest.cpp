// The grid's history driven as a user drives the grid: mouse and keyboard.
#include "support/InputGrid.h"
#include "history/GdGridUnRedo.h"
#include "support/TestSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The history first: the grid leaves it when it goes.
struct THistoryGrid {
    // Members are destroyed in reverse order, so g goes before History and the sink pointer does
    // not outlive the history.
    THistoryGrid() { g.Grid.SetCommandSink(&History); }

    TVelaGridCommandHistory History;
    TInputGrid g;
};

TEST(GridUserEdits, TypingAndCommittingIsOneStep)
{
    THistoryGrid h;
    // Typing and then Return must leave a single undo entry, and undoing it leaves A1 with a null
    // value.
    h.g.Type(u"12");
    h.g.Press(VK_RETURN);
    EXPECT_EQ(h.History.ListUndo(), (std::vector<std::u16string>{u"在 A1 中键入 \"12\""}));
    h.History.Undo();
    EXPECT_EQ(h.g.Grid.Cells(1, 1).GetValueType(), zvtNull);
}

// However many sizes a drag shows, the history keeps one step: from the size before the drag to
// the size after it. A press on an edge that does not move records nothing.
TEST(GridUserEdits, ResizingByDragIsOneStep)
{
    THistoryGrid h;
    TInputGrid& g = h.g;
    const int edge = g.Grid.ColumnLeft(3);
    const int y = g.Middle(2, 0).Y;
    // A press and release 2 px left of the edge of column 3, with no move in between, must add no
    // step.
    g.Grid.MouseDown(TMouseButton::mbLeft, {}, edge - 2, y);
    g.Grid.MouseUp(TMouseButton::mbLeft, {}, edge - 2, y);
    EXPECT_EQ(h.History.GetCount(), 0);

    ExpectUndoRedoRoundTrip(g.Grid, h.History, [&] {
        g.Grid.MouseDown(TMouseButton::mbLeft, {}, edge - 2, y);
        // Twenty moves of 2 px each show twenty widths, yet the history gets one entry.
        for (int x = edge; x <= edge + 38; x += 2) g.Grid.MouseMove({}, x, y);
        g.Grid.MouseUp(TMouseButton::mbLeft, {}, edge + 38, y);
        EXPECT_EQ(g.Grid.GetColWidths(2), 113);
        EXPECT_EQ(h.History.ListUndo(), (std::vector<std::u16string>{u"设置列宽"}));
    });
}

TEST(GridUserEdits, FittingARowByDoubleClickIsOneStep)
{
    THistoryGrid h;
    TInputGrid& g = h.g;
    // The sink is detached while the row is prepared, so the setup is not recorded and cannot be
    // undone by the test's Undo.
    g.Grid.SetCommandSink(nullptr);
    g.Grid.Cells(2, 3).ChangeStyle([](TGdGridStyle& style) { style.SetWrapText(true); });
    g.Grid.Cells(2, 3).SetText(std::u16string(60, u'x'));
    g.Grid.SetRowHeight(3, 40);
    // With the height fixed at 40 and marked custom, fitting the 60-character wrapped text gives a
    // different height, which ASSERT_NE confirms.
    g.Grid.Rows(3).SetCustomHeight(true);
    g.Grid.SetCommandSink(&h.History);
    const int heightBefore = g.Grid.GetRowHeights(3);
    const std::vector<std::string> before = GridState(g.Grid);
    const int edge = g.Grid.RowTop(4);
    const int x = g.Middle(0, 1).X;
    // The double click arrives as a window delivers it: down, up, DblClick with ssDouble, then up,
    // all 1 px above the top of row 4.
    g.Grid.MouseDown(TMouseButton::mbLeft, {}, x, edge - 1);
    g.Grid.MouseUp(TMouseButton::mbLeft, {}, x, edge - 1);
    g.Grid.DblClick(TMouseButton::mbLeft, TShiftState{ssDouble}, x, edge - 1);
    g.Grid.MouseUp(TMouseButton::mbLeft, {}, x, edge - 1);
    ASSERT_NE(g.Grid.GetRowHeights(3), heightBefore);
    EXPECT_EQ(h.History.ListUndo().front(), u"自动调整行高");
    h.History.Undo();
    EXPECT_EQ(GridState(g.Grid), before);
}

TEST(GridUserEdits, MovingARowByItsHeaderIsUndone)
{
    THistoryGrid h;
    TInputGrid& g = h.g;
    TGridOptions options = g.Grid.GetOptions();
    options.Include(goRowMoving);
    g.Grid.SetOptions(options);
    g.Grid.Cells(1, 2).SetText(u"two");
    g.Grid.Cells(1, 5).SetText(u"five");
    g.Grid.SetRowHeight(2, 30);
    const std::vector<std::string> before = GridState(g.Grid);
    // The header of row 2 is clicked before the drag starts from it.
    g.Click(0, 2);
    // Takes x from the header column and y from a cell column at the same row, giving the middle
    // of that row's header.
    const auto header = [&](int row) { return TPoint{g.Middle(0, row).X, g.Middle(1, row).Y}; };
    g.Drag(header(2), header(5));
    EXPECT_EQ(g.Grid.Cells(1, 5).GetText(), u"two");
    EXPECT_EQ(h.History.ListUndo().front(), u"移动行");
    h.History.Undo();
    EXPECT_EQ(GridState(g.Grid), before);
}

} // namespace
