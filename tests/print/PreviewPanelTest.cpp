/*
 * Tests the print preview panel against a grid printer's report: how pages are laid out and
 * scrolled, which pages get drawn, which page counts as current, and how margin mode turns the
 * pointer into a tool for dragging margins, header and footer edges, and column and row edges.
 * TPanelFixture connects the panel to a headless window host and to a report built at 96 pixels
 * per inch. It also counts the panel's change events and the pages the printer starts drawing.
 * Tests drive the panel through its input handlers and the host, then read state back from the
 * panel, the host, the page setup and the sheet.
 */
#include "print/GridPrinterFixture.h"

#include "platform/headless/FakeWindowHost.h"
#include "print/GdPreviewPanel.h"
#include "print/GdPrintReport.h"
#include "print/GdPrnPrinter.h"

#include <algorithm>

namespace {

// A preview panel of 1000 x 800 client pixels on a grid printer's report of Pages pages at the
// screen's resolution: A4 pages of 794 x 1123 pixels, one per row of the page grid.
struct TPanelFixture : TGridPrinterFixture {
    explicit TPanelFixture(int Pages, TSize Client = {1000, 800}) : TGridPrinterFixture(Pages), Host(Panel, Client)
    {
        // Three lines per wheel notch; the wheel test below expects one notch to move as far as
        // one VK_DOWN press, 30 pixels.
        Host.SetSystemMetric(TGdSystemMetric::smWheelScrollLines, 3);
        GridPrinter.BuildReport(96);
        Panel.SetGridPrinter(&GridPrinter);
        // KeysWheelAndScrollBarsMoveTheView counts these events to check that only real page
        // changes are reported.
        Panel.OnChange = [this] { ++Changes; };
        // Records the index of each page the printer starts, so paint tests can see which pages
        // were drawn.
        GridPrinter.OnBeginPage = [this](TVelaGridPrinter&, TGdPrintReport&, int Page) { Drawn.push_back(Page); };
    }
    TGdPrintReport& Report() { return *GridPrinter.Report(); }
    // Client position of a page's top-left corner, the base for turning page pixels into panel
    // coordinates.
    TPoint PageOrigin(int Page) const
    {
        const TRect rect = Panel.PageRect(Page);
        return {rect.Left, rect.Top};
    }
    // Presses at a point of page Page (page pixels), moves by (Dx, Dy) and releases.
    void Drag(int Page, TPoint At, int Dx, int Dy)
    {
        const TPoint origin = PageOrigin(Page);
        Panel.MouseDown(TMouseButton::mbLeft, {}, origin.X + At.X, origin.Y + At.Y);
        // The move carries ssLeft so the panel sees the button held while it moves.
        Panel.MouseMove({ssLeft}, origin.X + At.X + Dx, origin.Y + At.Y + Dy);
        Panel.MouseUp(TMouseButton::mbLeft, {}, origin.X + At.X + Dx, origin.Y + At.Y + Dy);
    }

    // Declared before Host so it is constructed first: members are initialised in declaration
    // order, and Host is given Panel.
    TGdPreviewPanel Panel;
    TGdFakeWindowHost Host;
    int Changes = 0;
    std::vector<int> Drawn;
};

TEST(PreviewPanel, PageGridLayout)
{
    struct TCase {
        TSize Client;
        TRect Page0, Page1;
    };
    // 1000 wide: one column, gap (1000 - 794) / 2; 1800 wide: two columns, gap (1800 - 1588) / 3;
    // 700 wide: no column fits, the gap is the minimum margin.
    const TCase cases[] = {
        {{1000, 800}, {103, 20, 897, 1143}, {103, 1163, 897, 2286}},
        {{1800, 800}, {70, 20, 864, 1143}, {934, 20, 1728, 1143}},
        {{700, 800}, {20, 20, 814, 1143}, {20, 1163, 814, 2286}},
    };
    // A fresh fixture per width, since the client size is fixed when the host is made. Pages stack
    // one per row with a 20-pixel margin: page 0 spans 20..1143 (20 + 1123), and page 1 starts 20
    // below that, at 1163. At 1800 wide the 70-pixel gap puts page 1 at 70 + 794 + 70 = 934.
    for (const TCase& c : cases) {
        TPanelFixture f(3, c.Client);
        EXPECT_EQ(f.Panel.PaperPixels(), (TSize{794, 1123}));
        EXPECT_EQ(f.Panel.PageRect(0), c.Page0) << c.Client.cx;
        EXPECT_EQ(f.Panel.PageRect(1), c.Page1) << c.Client.cx;
    }
    TPanelFixture f(3);
    // The 20-pixel top margin plus 3 rows of 1143 (page height plus its 20-pixel gap), minus 1 for
    // the last index: 3448.
    EXPECT_EQ(f.Host.GetScrollInfo(TGdScrollBarKind::sbVertical).Max, 20 + 3 * 1143 - 1);
    EXPECT_TRUE(f.Host.GetScrollInfo(TGdScrollBarKind::sbVertical).Visible);
    // The 794-pixel pages fit the 1000-pixel width, so there is no horizontal bar.
    EXPECT_FALSE(f.Host.GetScrollInfo(TGdScrollBarKind::sbHorizontal).Visible);
}

TEST(PreviewPanel, OnlyPagesInViewAreDrawn)
{
    TPanelFixture f(6);
    // At scroll 0 the 800-pixel view ends above page 1, which starts at 1163.
    f.Host.Paint();
    EXPECT_EQ(f.Drawn, std::vector<int>{0});
    f.Drawn.clear();
    // The view 1000..1800 holds the end of page 0 (down to 1143) and the start of page 1; later
    // pages stay undrawn.
    f.Panel.ScrollTo(0, 1000);
    f.Host.Paint();
    EXPECT_EQ(f.Drawn, (std::vector<int>{0, 1}));
}

TEST(PreviewPanel, KeysWheelAndScrollBarsMoveTheView)
{
    TPanelFixture f(4);
    struct TStep {
        TVirtualKey Key;
        int Page;
    };
    // From page 0: Page Down twice, Page Up, End, Page Down on the last page, Home, and Page Up on
    // the first page; the two presses at an end leave the page where it is.
    const TStep steps[] = {{VK_NEXT, 1}, {VK_NEXT, 2}, {VK_PRIOR, 1}, {VK_END, 3}, {VK_NEXT, 3}, {VK_HOME, 0}, {VK_PRIOR, 0}};
    for (const TStep& step : steps) {
        TVirtualKey key = step.Key;
        f.Panel.KeyDown(key, {});
        EXPECT_EQ(f.Panel.GetCurrentPage(), step.Page) << step.Key;
        // Each handled key is cleared, even when the page does not move.
        EXPECT_EQ(key, 0);
    }
    // Seven keys, two of them pressed at an end, give 5 changes.
    EXPECT_EQ(f.Changes, 5) << "only real changes are reported";

    TVirtualKey down = VK_DOWN;
    f.Panel.KeyDown(down, {});
    // After Home the scroll is 0, and one arrow press moves it 30 pixels.
    EXPECT_EQ(f.Panel.GetScroll().Y, 30);
    // A negative delta scrolls down, and one notch goes as far as one arrow press.
    f.Panel.MouseWheel(-WheelDelta, {}, 0, 0);
    EXPECT_EQ(f.Panel.GetScroll().Y, 60);
    // Two notches up from 60 bring the view back to the top.
    f.Panel.MouseWheel(2 * WheelDelta, {}, 0, 0);
    EXPECT_EQ(f.Panel.GetScroll().Y, 0);
    // A scroll-bar line step is 5 pixels, unlike the key step.
    f.Panel.ScrollBar(TGdScrollBarKind::sbVertical, TGdScrollCode::scLineDown, 0);
    EXPECT_EQ(f.Panel.GetScroll().Y, 5);
    // Page down adds the 800-pixel client height: 5 + 800.
    f.Panel.ScrollBar(TGdScrollBarKind::sbVertical, TGdScrollCode::scPageDown, 0);
    EXPECT_EQ(f.Panel.GetScroll().Y, 805);
    // The bottom is the content height, 20 + 4 * 1143 = 4592, less the view: 3792. Page 3 starts
    // at 3449, so it becomes current.
    f.Panel.ScrollBar(TGdScrollBarKind::sbVertical, TGdScrollCode::scBottom, 0);
    EXPECT_EQ(f.Panel.GetScroll().Y, 20 + 4 * 1143 - 800);
    EXPECT_EQ(f.Panel.GetCurrentPage(), 3);
}

// The current page is the top one while at least half the client height of it shows.
TEST(PreviewPanel, CurrentPageFollowsTheScroll)
{
    TPanelFixture f(3);
    f.Panel.ScrollTo(0, 700); // 443 pixels of page 0 show
    EXPECT_EQ(f.Panel.GetCurrentPage(), 0);
    // Half the 800-pixel client is 400: 443 keeps page 0 current and 343 does not.
    f.Panel.ScrollTo(0, 800); // 343 pixels
    EXPECT_EQ(f.Panel.GetCurrentPage(), 1);
    // Only the second scroll changed the page.
    EXPECT_EQ(f.Changes, 1);
}

TEST(PreviewPanel, GrabAndDragScrolls)
{
    TPanelFixture f(3);
    // Outside margin mode, a press grabs the page and shows the holding hand.
    f.Panel.MouseDown(TMouseButton::mbLeft, {}, 500, 500);
    EXPECT_EQ(f.Host.Cursor(), crGridHandHold);
    f.Panel.MouseMove({ssLeft}, 480, 300);
    // Moving up by 200 scrolls down by 200. The 20-pixel move sideways leaves X at 0 because the
    // pages fit the width.
    EXPECT_EQ(f.Panel.GetScroll(), (TPoint{0, 200}));
    f.Panel.MouseUp(TMouseButton::mbLeft, {}, 480, 300);
    EXPECT_EQ(f.Host.Cursor(), crGridHandRelease);
    // Release ends the grab and gives the mouse capture back.
    EXPECT_FALSE(f.Host.HasCapture());
}

TEST(PreviewPanel, MarginModeHitTestsAndCursors)
{
    TPanelFixture f(2);
    // 12.7 mm is half an inch, 48 pixels at 96 per inch.
    f.Setup().GetMargins().SetHeaderMarginMM(12.7);
    f.Setup().GetMargins().SetFooterMarginMM(12.7);
    // The fixture built the report before these margins were set, so it is built again and the
    // panel refreshed.
    f.GridPrinter.BuildReport(96);
    f.Panel.Refresh();
    f.Panel.SetMarginMode(true);
    // Column and row edge positions of page 0, in page pixels.
    const TGdPagePositions positions = f.Report().PositionsOf(f.Report().Pages[0]);
    struct TCase {
        TPoint At;
        TGdPreviewHit Kind;
        int Slot;
        TGdCursor Cursor;
    };
    // Margins of 48 pixels on a 794 x 1123 page; the header band ends at 96, the footer starts at 1027.
    const TCase cases[] = {
        {{50, 600}, TGdPreviewHit::phLeftMargin, -1, crSizeWE},
        {{743, 600}, TGdPreviewHit::phRightMargin, -1, crSizeWE},
        {{400, 45}, TGdPreviewHit::phTopMargin, -1, crSizeNS},
        {{400, 1075}, TGdPreviewHit::phBottomMargin, -1, crSizeNS},
        {{400, 98}, TGdPreviewHit::phHeaderEdge, -1, crSizeNS},
        {{400, 1029}, TGdPreviewHit::phFooterEdge, -1, crSizeNS},
        {{400, 100}, TGdPreviewHit::phNone, -1, crGridHandRelease},
        {{positions.X[2] + 2, 300}, TGdPreviewHit::phColumnEdge, 1, crSizeWE},
        {{300, positions.Y[3] - 3}, TGdPreviewHit::phRowEdge, 2, crSizeNS},
        {{300, 900}, TGdPreviewHit::phNone, -1, crGridHandRelease},
    };
    // Points 0 to 3 pixels from an edge hit it, while (400, 100), 4 below the header edge at 96,
    // hits nothing. The edge at X[2] reports slot 1 and the one at Y[3] reports slot 2: an edge's
    // slot is its index less one.
    for (const TCase& c : cases) {
        const TGdPreviewHitInfo hit = f.Panel.HitTest(0, c.At);
        EXPECT_EQ(hit.Kind, c.Kind) << c.At.X << "," << c.At.Y;
        EXPECT_EQ(hit.Slot, c.Slot) << c.At.X << "," << c.At.Y;
        const TPoint origin = f.PageOrigin(0);
        // A move with no button held sets the hover cursor; HitTest takes page pixels, so the page
        // origin is added here.
        f.Panel.MouseMove({}, origin.X + c.At.X, origin.Y + c.At.Y);
        EXPECT_EQ(f.Host.Cursor(), c.Cursor) << c.At.X << "," << c.At.Y;
    }
    f.Panel.SetMarginMode(false);
    // Outside margin mode a point on the left margin hits nothing.
    EXPECT_EQ(f.Panel.HitTest(0, {50, 600}).Kind, TGdPreviewHit::phNone);
}

TEST(PreviewPanel, MarginDragsAreClampedAndWrittenBack)
{
    struct TCase {
        const char* Name;
        TPoint At;
        int Dx, Dy;
        TGdMarginIndex Margin;
        double Pixels; // the margin after the drag, in pixels at 96 per inch
    };
    const TCase cases[] = {
        {"left past the paper's edge stops at 1", {48, 600}, -200, 0, TGdMarginIndex::miLeft, 1},
        {"left 30 to the right", {48, 600}, 30, 0, TGdMarginIndex::miLeft, 78},
        {"right past the paper's edge stops at 1", {746, 600}, 300, 0, TGdMarginIndex::miRight, 1},
        {"top up by 10", {400, 48}, 0, -10, TGdMarginIndex::miTop, 38},
        {"bottom down by 20", {400, 1075}, 0, 20, TGdMarginIndex::miBottom, 28},
    };
    // A fresh fixture per case, so drags don't add up, and every margin starts at 48 pixels. The
    // right margin line at 746 is 794 - 48. The bottom line at 1075 is 1123 - 48, so moving it
    // down 20 leaves 1123 - 1095 = 28.
    for (const TCase& c : cases) {
        TPanelFixture f(2);
        f.Panel.SetMarginMode(true);
        f.Drag(0, c.At, c.Dx, c.Dy);
        // Release ends the drag.
        EXPECT_FALSE(f.Panel.Dragging()) << c.Name;
        // Pixels become millimetres at 25.4 per 96. The new value must reach the page setup, the
        // grid printer's settings and the rebuilt layout alike.
        EXPECT_NEAR(f.Setup().GetMargins().Get(c.Margin), c.Pixels * 25.4 / 96, 1e-6) << c.Name;
        EXPECT_NEAR(f.GridPrinter.Settings().GetMargins().Get(c.Margin), c.Pixels * 25.4 / 96, 1e-6) << c.Name;
        EXPECT_EQ(f.Report().Layout.MarginPixels(static_cast<TGdPageLayout::TMargin>(c.Margin)), c.Pixels) << c.Name;
    }
}

TEST(PreviewPanel, TheDottedLineFollowsThePointerWithinItsClamp)
{
    TPanelFixture f(2);
    f.Panel.SetMarginMode(true);
    const TPoint origin = f.PageOrigin(0);
    // A press on the left margin line, 48 pixels into the page, starts a margin drag instead of a
    // grab.
    f.Panel.MouseDown(TMouseButton::mbLeft, {}, origin.X + 48, origin.Y + 600);
    ASSERT_TRUE(f.Panel.Dragging());
    f.Panel.MouseMove({ssLeft}, origin.X + 100, origin.Y + 600);
    // DragLine is the line's client X, not a margin width.
    EXPECT_EQ(f.Panel.DragLine(), origin.X + 100);
    f.Panel.MouseMove({ssLeft}, origin.X - 50, origin.Y + 600);
    // Past the paper's edge the line stops one pixel in, the same 1-pixel floor the margin drags
    // keep.
    EXPECT_EQ(f.Panel.DragLine(), origin.X + 1);
    f.Host.Paint();
    // CancelMode drops the drag without writing the margin back.
    f.Panel.CancelMode();
    EXPECT_FALSE(f.Panel.Dragging());
    EXPECT_NEAR(f.Setup().GetMargins().GetLeftMarginMM(), 12.7, 1e-9) << "a cancelled drag changes nothing";
}

// Dragging a column edge on the page 20 pixels right widens that column of the sheet by 20
// screen pixels as one undoable step, and the pages are cut again.
TEST(PreviewPanel, ColumnAndRowDragsResizeTheSheet)
{
    TPanelFixture f(2);
    f.Panel.SetMarginMode(true);
    const TGdPagePositions before = f.Report().PositionsOf(f.Report().Pages[0]);
    const int col = f.Report().Pages[0].Cols[1];
    const int width = f.Grid().GetColWidths(col);
    // before.X[2] is the right edge of slot 1, the column Cols[1], by the slot rule the hit test
    // uses.
    f.Drag(0, {before.X[2], 300}, 20, 0);
    EXPECT_EQ(f.Grid().GetColWidths(col), width + 20);
    // ListUndo puts the newest step first, as the row drag below shows.
    EXPECT_EQ(f.Sheet.History.ListUndo().front(), u"设置列宽");
    const TGdPagePositions after = f.Report().PositionsOf(f.Report().Pages[0]);
    // The report is cut again, so page 0's column span grows by the same 20.
    EXPECT_EQ(after.X.back() - after.X.front(), before.X.back() - before.X.front() + 20);

    const int row = f.Report().Pages[0].Rows[0];
    // after.Y[1] is the bottom edge of slot 0, the row Rows[0], and moving it up 500 would go
    // below zero height.
    f.Drag(0, {300, after.Y[1]}, 0, -500);
    EXPECT_EQ(f.Grid().GetRowHeights(row), 0) << "a row shrinks to 0 at most";
    EXPECT_EQ(f.Sheet.History.ListUndo().front(), u"设置行高");
}

TEST(PreviewPanel, PageMarksInMarginMode)
{
    TPanelFixture f(1);
    // Paints afresh and counts only polylines drawn with a dotted pen.
    const auto dottedLines = [&] {
        f.Host.Paint();
        std::size_t dotted = 0;
        for (const TGdCanvasCall* call : f.Host.Screen().CallsOf(TGdCanvasOp::coPolyline))
            dotted += call->Pen.Style == TPenStyle::psDot;
        return dotted;
    };
    EXPECT_EQ(dottedLines(), 0U);
    f.Panel.SetMarginMode(true);
    // Margin mode adds six dotted lines for the single page.
    EXPECT_EQ(dottedLines(), 6U);
}

} // namespace
