/*
 * Drives a TInputGrid with mouse input and checks selection, autoscroll, resizing, line moving and
 * the fill handle. Input goes either through the helper's Click, Drag and Middle or straight
 * through MouseDown, MouseMove, MouseUp and DblClick. The fake host exposes the cursor, hint,
 * mouse capture and timers. A recording sink captures history steps, and scripted prompts capture
 * messages. Most tests end by checking that the grid is back in its idle state.
 */
#include "support/InputGrid.h"
#include "support/RecordingSink.h"
#include "platform/headless/ScriptedPrompts.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

const TShiftState Shift{ssShift};
const TShiftState Ctrl{ssCtrl};

// The middle of a column's header and of a row's header.
TPoint ColumnHeader(TInputGrid& g, int col) { return {g.Middle(col, 1).X, g.Middle(col, 0).Y}; }
TPoint RowHeader(TInputGrid& g, int row) { return {g.Middle(0, row).X, g.Middle(1, row).Y}; }

} // namespace

TEST(GridMouse, ClicksAndDragsSelect)
{
    // ExtraRanges counts the ranges kept besides the active one, compared as GetRangeCount() - 1.
    struct TCase {
        std::string Name;
        std::function<void(TInputGrid&)> Act;
        TPoint Current;
        TRect Selection;
        int ExtraRanges;
    };
    // In a drag, the cell under the press stays current while the selection spans to the release
    // cell: pressing {4,4} and releasing over {2,6} gives {2,4,4,6}. Header drags select whole
    // lines the same way, with the current cell on the first data line of the pressed header.
    const std::vector<TCase> cases = {
        {"a click makes a cell current", [](TInputGrid& g) { g.Click(3, 4); }, {3, 4}, {3, 4, 3, 4}, 0},
        {"Shift+click extends", [](TInputGrid& g) { g.Click(2, 2); g.Click(4, 5, Shift); }, {2, 2}, {2, 2, 4, 5}, 0},
        {"a drag selects a rectangle", [](TInputGrid& g) { g.Drag(g.Middle(4, 4), g.Middle(2, 6)); }, {4, 4}, {2, 4, 4, 6}, 0},
        {"a click into a merge selects all of it", [](TInputGrid& g) { g.Grid.MergeCells({2, 2, 3, 3}); g.Click(3, 3); },
         {2, 2}, {2, 2, 3, 3}, 0},
        {"a column header selects the column", [](TInputGrid& g) { g.Click(0, 0); g.Drag(ColumnHeader(g, 2), ColumnHeader(g, 2)); },
         {2, 1}, {2, 1, 2, 10}, 0},
        {"a drag over column headers selects columns",
         [](TInputGrid& g) { g.Drag(ColumnHeader(g, 4), ColumnHeader(g, 2)); }, {4, 1}, {2, 1, 4, 10}, 0},
        {"a drag over row headers selects rows", [](TInputGrid& g) { g.Drag(RowHeader(g, 3), RowHeader(g, 5)); }, {1, 3},
         {1, 3, 5, 5}, 0},
        {"the corner selects all", [](TInputGrid& g) { g.Click(0, 0); }, {1, 1}, {1, 1, 5, 10}, 0},
        {"Ctrl+click keeps the previous rectangle as another range",
         [](TInputGrid& g) { g.Drag(g.Middle(1, 1), g.Middle(2, 2)); g.Click(4, 4, Ctrl); }, {4, 4}, {4, 4, 4, 4}, 1},
        {"a plain click drops the other ranges",
         [](TInputGrid& g) { g.Click(1, 1); g.Click(4, 4, Ctrl); g.Click(5, 5); }, {5, 5}, {5, 5, 5, 5}, 0},
        {"while loading a click does nothing",
         [](TInputGrid& g) {
             // The state is set back to idle before the checks, so only the click's effect is
             // measured.
             g.Grid.SetGridState(gsLoading);
             g.Click(3, 4);
             g.Grid.SetGridState(gsIdle);
         },
         {1, 1}, {1, 1, 1, 1}, 0},
        {"without range selection a drag only moves the current cell",
         [](TInputGrid& g) {
             // Options are read, changed and written back, so only goRangeSelect is dropped.
             TGridOptions options = g.Grid.GetOptions();
             options.Exclude(goRangeSelect);
             g.Grid.SetOptions(options);
             g.Drag(g.Middle(2, 2), g.Middle(4, 4));
         },
         {2, 2}, {2, 2, 2, 2}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TInputGrid g;
        c.Act(g);
        EXPECT_EQ(g.Current(), c.Current);
        EXPECT_EQ(g.Selected(), c.Selection);
        EXPECT_EQ(g.Selection().GetRangeCount() - 1, c.ExtraRanges);
        EXPECT_EQ(g.Grid.GetGridState(), gsIdle);
        // No case may leave the mouse captured once its buttons are up.
        EXPECT_FALSE(g.Host.HasCapture());
    }
}

TEST(GridMouse, DraggingPastTheBottomScrollsOnTheTimer)
{
    TInputGrid g;
    g.Grid.SetRowCount(100);
    const TPoint start = g.Middle(1, 2);
    // Pressing in row 2 and moving to y 309, below the client bottom at 300, starts the autoscroll
    // timer.
    g.Grid.MouseDown(TMouseButton::mbLeft, {}, start.X, start.Y);
    g.Grid.MouseMove({}, start.X, 300 + 9);
    ASSERT_TRUE(g.Host.TimerRunning(gtAutoScroll));
    EXPECT_EQ(g.Host.TimerInterval(gtAutoScroll), 30);
    const int topBefore = g.Grid.GetTopRow();
    // Each tick scrolls one row and then resets the interval from the distance past the edge; at
    // 400 ms, the 800 ms below bring two more rows, three in all.
    g.Host.AdvanceTime(30);
    EXPECT_EQ(g.Grid.GetTopRow(), topBefore + 1);
    EXPECT_EQ(g.Host.TimerInterval(gtAutoScroll), 400) << "10 pixels past the edge";
    g.Host.AdvanceTime(800);
    EXPECT_EQ(g.Grid.GetTopRow(), topBefore + 3);
    EXPECT_EQ(g.Selected().Bottom, g.Grid.LastVisibleCell(true).Y) << "the selection follows to the edge";
    g.Grid.MouseMove({}, start.X, 300 + 100);
    g.Host.AdvanceTime(400);
    EXPECT_EQ(g.Host.TimerInterval(gtAutoScroll), 10) << "49 pixels and more: the fastest";
    g.Grid.MouseMove({}, start.X, 150);
    EXPECT_FALSE(g.Host.TimerRunning(gtAutoScroll)) << "back inside, the timer stops";
    g.Grid.MouseUp(TMouseButton::mbLeft, {}, start.X, 150);
    // The release does not move the current cell, which stays where the drag began.
    EXPECT_EQ(g.Current(), (TPoint{1, 2}));
}

TEST(GridMouse, ResizingAColumnFollowsTheMouseWithAHint)
{
    TInputGrid g;
    // ColumnLeft(3) is the right edge of column 2, and the pointer works just left of it in the
    // header row.
    const int edge = g.Grid.ColumnLeft(3);
    const int y = g.Middle(2, 0).Y;
    g.Grid.MouseMove({}, edge - 2, y);
    EXPECT_EQ(g.Host.Cursor(), crGridHSplit);
    g.Grid.MouseDown(TMouseButton::mbLeft, {}, edge - 2, y);
    EXPECT_EQ(g.Grid.GetGridState(), gsColSizing);
    // The hint text contains the width, 73 pixels here, and sits 30 pixels above the press point
    // in screen coordinates.
    EXPECT_EQ(g.Host.HintText(), u" 宽度: 19 毫米  (73 像素)");
    EXPECT_EQ(g.Host.HintPoint(), g.Host.ClientToScreen({edge - 2, y - 30}));
    g.Grid.MouseMove({}, edge + 38, y);
    // The grab was 2 pixels left of the edge, so moving to edge + 38 moves the edge 40 pixels: 73
    // + 40 = 113.
    EXPECT_EQ(g.Grid.GetColWidths(2), 113) << "live, keeping the grab offset";
    EXPECT_EQ(g.Host.HintText(), u" 宽度: 30 毫米  (113 像素)");
    g.Grid.MouseMove({}, g.Grid.ColumnLeft(2) - 50, y);
    EXPECT_EQ(g.Grid.GetColWidths(2), 0) << "never below nothing";
    g.Grid.MouseMove({}, edge + 8, y);
    g.Grid.MouseUp(TMouseButton::mbLeft, {}, edge + 8, y);
    // The release at edge + 8 is 10 pixels right of the grab, so 73 + 10 = 83; the drag to zero in
    // between leaves no trace.
    EXPECT_EQ(g.Grid.GetColWidths(2), 83);
    EXPECT_EQ(g.Grid.GetGridState(), gsIdle);
    EXPECT_EQ(g.Host.HintText(), u"");
    EXPECT_EQ(g.Current(), (TPoint{1, 1})) << "resizing does not select";
}

TEST(GridMouse, AResizeDragIsOneStepOfTheHistoryAndEscapeUndoesIt)
{
    TRecordingSink sink;
    TInputGrid g;
    g.Grid.SetCommandSink(&sink);
    const int edge = g.Grid.ColumnLeft(3);
    const int y = g.Middle(2, 0).Y;
    g.Grid.MouseDown(TMouseButton::mbLeft, {}, edge - 1, y);
    // Seven moves in 5-pixel steps still produce a single begin, change, end group in the sink.
    for (int x = edge; x <= edge + 30; x += 5) g.Grid.MouseMove({}, x, y);
    g.Grid.MouseUp(TMouseButton::mbLeft, {}, edge + 30, y);
    // The grab was 1 pixel left of the edge, so releasing at edge + 30 adds 31 pixels.
    EXPECT_EQ(g.Grid.GetColWidths(2), 73 + 31);
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"begin 设置列宽", "change 设置列宽", "end"}));

    sink.Calls.clear();
    g.Grid.MouseDown(TMouseButton::mbLeft, {}, g.Grid.ColumnLeft(3) - 1, y);
    g.Grid.MouseMove({}, g.Grid.ColumnLeft(3) + 40, y);
    // Escape in mid-drag restores the width from before the press and records nothing in the sink.
    g.Press(VK_ESCAPE);
    EXPECT_EQ(g.Grid.GetColWidths(2), 73 + 31) << "Escape gives the size from before the drag back";
    EXPECT_EQ(g.Grid.GetGridState(), gsIdle);
    EXPECT_TRUE(sink.Calls.empty());
    g.Grid.SetCommandSink(nullptr);
}

TEST(GridMouse, ResizingRowsFollowsTheHeightRules)
{
    struct TCase {
        std::string Name;
        bool UnequalRows;
        bool SelectRows;
        int Drag;               // pixels the edge of row 2 moves
        int Row2, Row4, Row8;   // heights after
    };
    // h comes from a separate default TTestGrid, so every case can state heights before its own
    // grid exists.
    const int h = TTestGrid().GetDefaultRowHeight();
    const std::vector<TCase> cases = {
        {"unequal rows: only the row", true, false, 10, h + 10, h, h},
        {"unequal rows among selected rows: all of them", true, true, 10, h + 10, h + 10, h},
        {"equal rows: every row", false, false, 10, h + 10, h + 10, h + 10},
        {"equal rows sized to nothing: the row comes back", false, false, -100, h, h, h},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TInputGrid g;
        TGridOptions options = g.Grid.GetOptions();
        // Set with a bool both includes and excludes, so each case selects either mode of
        // goUnequalRowHeight.
        options.Set(goUnequalRowHeight, c.UnequalRows);
        g.Grid.SetOptions(options);
        if (c.SelectRows) g.Selection().SelectRows(2, 4);
        // RowTop(3) is the bottom edge of row 2, and pressing one pixel above it in the header
        // column starts a row resize.
        const int edge = g.Grid.RowTop(3);
        const int x = g.Middle(0, 1).X;
        g.Grid.MouseDown(TMouseButton::mbLeft, {}, x, edge - 1);
        EXPECT_EQ(g.Grid.GetGridState(), gsRowSizing);
        EXPECT_EQ(g.Host.HintText().substr(0, 4), u" 高度:");
        g.Grid.MouseMove({}, x, edge - 1 + c.Drag);
        g.Grid.MouseUp(TMouseButton::mbLeft, {}, x, edge - 1 + c.Drag);
        // Worked: with equal rows a 10-pixel drag makes every row h + 10, rows 4 and 8 included; a
        // -100 drag would take row 2 below nothing, and then every row keeps h.
        EXPECT_EQ(g.Grid.GetRowHeights(2), c.Row2);
        EXPECT_EQ(g.Grid.GetRowHeights(4), c.Row4);
        EXPECT_EQ(g.Grid.GetRowHeights(8), c.Row8);
        EXPECT_EQ(g.Grid.GetGridState(), gsIdle);
    }
}

TEST(GridMouse, DoubleClickOnAColumnEdgeFitsItAndSwallowsTheButtonUp)
{
    TInputGrid g;
    // Thirty characters need more than 6 pixels each, so the fitted width must exceed 180.
    g.Grid.Cells(2, 3).SetText(std::u16string(30, u'x'));
    const int edge = g.Grid.ColumnLeft(3);
    const int y = g.Middle(2, 0).Y;
    g.Grid.MouseDown(TMouseButton::mbLeft, {}, edge - 1, y);
    g.Grid.MouseUp(TMouseButton::mbLeft, {}, edge - 1, y);
    // The double click follows a normal down and up, as in a real click pair; it fits the column
    // and holds gsColFitting until the next button up.
    g.Grid.DblClick(TMouseButton::mbLeft, TShiftState{ssDouble}, edge - 1, y);
    EXPECT_EQ(g.Grid.GetGridState(), gsColFitting);
    EXPECT_GT(g.Grid.GetColWidths(2), 6 * 30);
    // That button up only ends the fitting state.
    g.Grid.MouseUp(TMouseButton::mbLeft, {}, edge - 1, y);
    EXPECT_EQ(g.Grid.GetGridState(), gsIdle);
}

TEST(GridMouse, DraggingAColumnHeaderMovesTheColumnUnlessAMergeIsInTheWay)
{
    struct TCase {
        std::string Name;
        std::optional<TRect> Merge; // inclusive
        bool Moves;
    };
    // Column 2 moves to 4, so the band is columns 2 to 4: a merge in column 1 is outside it, one
    // in column 3 lies between, and one over columns 4 and 5 reaches the target.
    const std::vector<TCase> cases = {
        {"no merge", std::nullopt, true},
        {"a merge outside the moved columns", TRect{1, 5, 1, 6}, true},
        {"a merge in a column in between", TRect{3, 5, 3, 6}, false},
        {"a merge reaching the target column", TRect{4, 2, 5, 2}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TInputGrid g;
        TScriptedPrompts prompts;
        // The prompts record each message the grid shows, which the refused cases read.
        g.Grid.SetPrompts(&prompts);
        TGridOptions options = g.Grid.GetOptions();
        options.Include(goColMoving);
        g.Grid.SetOptions(options);
        if (c.Merge) g.Grid.MergeCells(*c.Merge);
        g.Grid.Cells(2, 1).SetText(u"moved");
        g.Grid.Cells(4, 1).SetText(u"four");
        // Clicking header cell {2,0} selects all of column 2, which is what makes its header
        // draggable here.
        g.Click(2, 0);
        ASSERT_TRUE(g.Selection().IsFullCol());
        const TPoint from = ColumnHeader(g, 2);
        const TPoint to = ColumnHeader(g, 4);
        g.Grid.MouseMove({}, from.X, from.Y);
        EXPECT_EQ(g.Host.Cursor(), crDefault) << "the header of the selected column can be dragged";
        g.Grid.MouseDown(TMouseButton::mbLeft, {}, from.X, from.Y);
        EXPECT_EQ(g.Grid.GetGridState(), gsColMoving);
        g.Grid.MouseMove({}, to.X, to.Y);
        g.Grid.MouseUp(TMouseButton::mbLeft, {}, to.X, to.Y);
        EXPECT_EQ(g.Grid.GetGridState(), gsIdle);
        if (c.Moves) {
            // Column 2's text lands on 4, column 4's text slides back to 3, and the whole-column
            // selection follows to column 4.
            EXPECT_EQ(g.Grid.Cells(4, 1).GetText(), u"moved");
            EXPECT_EQ(g.Grid.Cells(3, 1).GetText(), u"four");
            EXPECT_EQ(g.Selected(), (TRect{4, 1, 4, 10}));
            EXPECT_TRUE(prompts.Records().empty());
        } else {
            EXPECT_EQ(g.Grid.Cells(2, 1).GetText(), u"moved");
            ASSERT_EQ(prompts.Records().size(), 1u);
            EXPECT_EQ(prompts.Records()[0].Text, u"该操作不允许有合并单元格");
            EXPECT_EQ(g.Selected(), (TRect{2, 1, 2, 10}));
        }
    }
}

TEST(GridMouse, DraggingARowHeaderMovesTheRow)
{
    TInputGrid g;
    TGridOptions options = g.Grid.GetOptions();
    options.Include(goRowMoving);
    g.Grid.SetOptions(options);
    g.Grid.Cells(1, 2).SetText(u"two");
    g.Grid.Cells(1, 5).SetText(u"five");
    // Row 2 is selected through its header first; dragging that header to row 5 moves the row
    // there and shifts rows 3 to 5 up by one.
    g.Click(0, 2);
    g.Drag(RowHeader(g, 2), RowHeader(g, 5));
    EXPECT_EQ(g.Grid.Cells(1, 5).GetText(), u"two");
    EXPECT_EQ(g.Grid.Cells(1, 4).GetText(), u"five");
    EXPECT_EQ(g.Selected(), (TRect{1, 5, 5, 5}));
}

TEST(GridMouse, CursorsOverTheParts)
{
    TInputGrid g;
    // The handle rectangle is read from the grid, so the test hits the handle wherever it is
    // drawn.
    const TRect handle = g.Grid.FillHandleRect();
    const struct {
        TPoint Point;
        TGdCursor Cursor;
    } cases[] = {
        {g.Middle(2, 2), crGridWhiteCross},
        {g.Middle(0, 0), crGridWhiteCross},
        {ColumnHeader(g, 3), crGridColSelect},
        {RowHeader(g, 3), crGridRowSelect},
        {{handle.Left + 2, handle.Top + 2}, crGridBlackCross},
        {{g.Middle(0, 2).X, g.Grid.RowTop(3) - 1}, crGridVSplit},
    };
    // Each point gets a plain move with no button down, and the cursor is checked straight after.
    for (const auto& c : cases) {
        g.Grid.MouseMove({}, c.Point.X, c.Point.Y);
        EXPECT_EQ(g.Host.Cursor(), c.Cursor) << c.Point.X << "," << c.Point.Y;
    }
}

TEST(GridMouse, TheFillHandleFillsTheRangeItIsDraggedOver)
{
    struct TCase {
        std::string Name;
        std::vector<std::u16string> Source; // down column 1 from row 1
        TShiftState Shift;
        std::vector<std::u16string> Filled; // the rows after the source
    };
    // Plain drags copy a single cell and continue two numbers by their step, so 1, 3 goes on as 5,
    // 7, 9. Ctrl swaps the two behaviours: a single Item01 counts up, while the two numbers repeat
    // in turn, 1, 3, 1.
    const std::vector<TCase> cases = {
        {"one text cell is copied", {u"Item01"}, {}, {u"Item01", u"Item01", u"Item01"}},
        {"one text cell with Ctrl continues", {u"Item01"}, Ctrl, {u"Item02", u"Item03", u"Item04"}},
        {"two numbers continue", {u"1", u"3"}, {}, {u"5", u"7", u"9"}},
        {"two numbers with Ctrl are copied", {u"1", u"3"}, Ctrl, {u"1", u"3", u"1"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TInputGrid g;
        const int sourceRows = static_cast<int>(c.Source.size());
        for (int i = 0; i < sourceRows; ++i) g.Grid.Cells(1, 1 + i).SetText(c.Source[static_cast<std::size_t>(i)]);
        g.Selection().SelectRange(1, 1, 1, sourceRows);
        const TRect handle = g.Grid.FillHandleRect();
        const int lastRow = sourceRows + static_cast<int>(c.Filled.size());
        const TPoint target = g.Middle(1, lastRow);
        // The same shift state goes to down, move and up, so Ctrl is held through the whole drag.
        g.Grid.MouseDown(TMouseButton::mbLeft, c.Shift, handle.Left + 2, handle.Top + 2);
        g.Grid.MouseMove(c.Shift, target.X, target.Y + 2);
        // During the drag the outline covers the source and target rows together, before anything
        // is written.
        EXPECT_EQ(g.Grid.GetFillOutline(), (TRect{1, 1, 1, lastRow}));
        g.Grid.MouseUp(TMouseButton::mbLeft, c.Shift, target.X, target.Y + 2);
        for (std::size_t i = 0; i < c.Filled.size(); ++i)
            EXPECT_EQ(g.Grid.Cells(1, sourceRows + 1 + static_cast<int>(i)).GetText(), c.Filled[i]) << i;
        // After the drop the selection covers the filled range, and the current cell stays at the
        // top of the source.
        EXPECT_EQ(g.Selected(), (TRect{1, 1, 1, lastRow}));
        EXPECT_EQ(g.Current(), (TPoint{1, 1}));
    }
}

TEST(GridMouse, TheFillHandleGoesRightWhenTheMouseLeansRight)
{
    TInputGrid g;
    g.Grid.Cells(1, 1).SetText(u"1");
    g.Grid.Cells(1, 2).SetText(u"2");
    g.Selection().SelectRange(1, 1, 1, 2);
    const TRect handle = g.Grid.FillHandleRect();
    g.Grid.MouseDown(TMouseButton::mbLeft, {}, handle.Left + 2, handle.Top + 2);
    const TPoint right = g.Middle(3, 2);
    // The pointer ends two columns right of the source but within its rows, so the fill goes right
    // instead of down.
    g.Grid.MouseMove({}, right.X + 5, right.Y);
    g.Grid.MouseUp(TMouseButton::mbLeft, {}, right.X + 5, right.Y);
    EXPECT_EQ(g.Selected(), (TRect{1, 1, 3, 2}));
    EXPECT_EQ(g.Grid.Cells(3, 1).GetText(), u"1") << "each row copies its one cell";
    EXPECT_EQ(g.Grid.Cells(3, 2).GetText(), u"2");
}

TEST(GridMouse, OnDragFillMayRefuse)
{
    TInputGrid g;
    g.Grid.Cells(1, 1).SetText(u"a");
    TRect offered{};
    // The handler sees a destination that includes the source rows, and setting autoFill to false
    // refuses the fill.
    g.Grid.OnDragFill = [&offered](TGdCustomGrid&, const TRect&, const TRect& dest, bool& autoFill) {
        offered = dest;
        autoFill = false;
    };
    const TRect handle = g.Grid.FillHandleRect();
    const TPoint target = g.Middle(1, 3);
    g.Drag({handle.Left + 2, handle.Top + 2}, {target.X, target.Y + 2});
    EXPECT_EQ(offered, (TRect{1, 1, 1, 3}));
    EXPECT_TRUE(g.Grid.Cells(1, 2).IsEmpty());
    // With the fill refused, row 2 stays empty and the selection stays on the single source cell.
    EXPECT_EQ(g.Selected(), (TRect{1, 1, 1, 1}));
}
