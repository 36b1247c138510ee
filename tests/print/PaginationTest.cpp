/*
 * Tests how a print report cuts a sheet into pages, through TPrintFixture::Build at a chosen
 * resolution. The fixture's BodyRows lists each page's body rows as start and count pairs. The
 * cases cover row heights, resolutions, oversized rows, page breaks, fixed row and column counts,
 * fitting and extending, print titles, the used range, clamped settings and zoom. FailureOf turns
 * a failed build into its error text, so failure cases compare that message.
 */
#include "print/PrintFixture.h"

#include "platform/GdError.h"
#include "print/GdPrintUnits.h"

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Row heights are summed in twips, the unit pages are cut in, so the sum compares directly with
// PrintableHeightTwips.
std::int64_t BandTwips(const TGdPrintReport& report, int first, int count)
{
    return report.RowHeights().SumTwips(first, count);
}

// Bands that follow each other without gaps from First to Last.
void ExpectContiguous(const std::vector<std::pair<int, int>>& bands, int first, int last)
{
    ASSERT_FALSE(bands.empty());
    // Each band must start where the previous one ended and hold at least one row, and the last
    // must end on Last; for example {1, 6}, {7, 13} covers rows 1 to 19.
    int next = first;
    for (const auto& [start, count] : bands) {
        EXPECT_EQ(start, next);
        EXPECT_GT(count, 0);
        next = start + count;
    }
    EXPECT_EQ(next, last + 1);
}

// A successful build gives an empty string, so a case expecting a message fails with both texts
// shown.
std::string FailureOf(TPrintFixture& f)
{
    try {
        f.Build();
    } catch (const EGdError& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(Pagination, RowBandsEndBeforeTheRowThatWouldOverflow)
{
    // One hundred body rows of height 19 must split into two bands.
    TPrintFixture f(3, 101);
    f.Grid().SetRowHeights(1, 100, 19, true);
    f.FillCorner();
    const TGdPrintReport& report = f.Build();
    const std::int64_t height = report.Layout.PrintableHeightTwips();
    const auto bands = f.BodyRows();
    ExpectContiguous(bands, 1, 100);
    EXPECT_EQ(bands.size(), 2u);
    // Each band must fit the printable height, and each band but the last must overflow if it took
    // one more row. Together these show that every page is cut as late as it can be.
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_LE(BandTwips(report, bands[i].first, bands[i].second), height);
        if (i + 1 < bands.size()) {
            EXPECT_GT(BandTwips(report, bands[i].first, bands[i].second + 1), height);
        }
    }
}

// Pages are cut in twips, so every resolution gives the same pages and the last row ends inside
// the printable area (cutting at one resolution and drawing at another cut rows in half).
TEST(Pagination, SamePagesAtEveryResolution)
{
    // Pages are cut at 96 pixels per inch as the reference, then rebuilt at three more
    // resolutions.
    TPrintFixture f(4, 200);
    f.Grid().SetRowHeights(1, 199, 18, true);
    f.Setup().GetMargins().SetHeaderMarginMM(5);
    f.FillCorner();
    f.Build(96);
    const auto reference = f.BodyRows();
    for (const int ppi : {65, 96, 600, 1200}) {
        SCOPED_TRACE(ppi);
        TGdPrintReport& report = f.Build(ppi);
        EXPECT_EQ(f.BodyRows(), reference);
        const TRect printable = report.Layout.PrintableRect();
        for (const TGdPrintPage& page : report.Pages) {
            const TGdPagePositions positions = report.PositionsOf(page);
            // The drawn row positions of every page must stay between the printable top and bottom
            // at each resolution.
            EXPECT_LE(positions.Y.back(), printable.Bottom);
            EXPECT_GE(positions.Y.front(), printable.Top);
        }
    }
}

TEST(Pagination, RowTallerThanThePageIsCutToIt)
{
    TPrintFixture f(3, 10);
    // Row 4 alone is far taller than a page. It must get a page of its own, between the rows
    // before it and after it, and be drawn exactly as tall as the printable area, within one
    // device pixel at 600 pixels per inch.
    f.Grid().SetRowHeights(4, 1, 5000, true);
    f.FillCorner();
    TGdPrintReport& report = f.Build(600);
    const auto bands = f.BodyRows();
    ExpectContiguous(bands, 1, 9);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[1], std::make_pair(4, 1));
    const TGdPagePositions positions = report.PositionsOf(report.Pages[1]);
    EXPECT_NEAR(positions.Y.back() - positions.Y.front(), report.Layout.PrintableRect().Height(), 1);
}

TEST(Pagination, PageBreakStartsANewPage)
{
    TPrintFixture f(3, 20);
    // The break on row 7 ends the first page at row 6, even though rows 1 to 19 would fit on one
    // page otherwise.
    f.Grid().Rows(7).SetPageBreak(true);
    f.FillCorner();
    f.Build();
    EXPECT_EQ(f.BodyRows(), (std::vector<std::pair<int, int>>{{1, 6}, {7, 13}}));
}

TEST(Pagination, FixedRowCountPerPage)
{
    // Twenty-five body rows at ten per page give 10, 10 and 5.
    TPrintFixture f(3, 26);
    f.Setup().SetPageRowCount(10);
    f.FillCorner();
    f.Build();
    EXPECT_EQ(f.BodyRows(), (std::vector<std::pair<int, int>>{{1, 10}, {11, 10}, {21, 5}}));
}

TEST(Pagination, PagesGoAcrossThenDown)
{
    // Four body columns at two per page and thirty body rows at ten per page give 2 by 3 bands, so
    // 6 pages. Page i takes row band i / 2 and column band i % 2; for example, page 3 starts at
    // row 11 and column 3.
    TPrintFixture f(5, 31);
    f.Setup().SetPageRowCount(10);
    f.Setup().SetPageColCount(2);
    f.FillCorner();
    const TGdPrintReport& report = f.Build();
    ASSERT_EQ(report.PageCount(), 6);
    for (int i = 0; i < report.PageCount(); ++i) {
        const TGdPrintBlock& body = report.Pages[static_cast<std::size_t>(i)].Blocks.front();
        EXPECT_EQ(body.FirstRow, 1 + 10 * (i / 2)) << i;
        EXPECT_EQ(body.FirstCol, 1 + 2 * (i % 2)) << i;
    }
}

// Fitting to the width scales the columns onto the page also without horizontal centring.
TEST(Pagination, FitToWidthMakesOneColumnBandEndingAtThePrintableRight)
{
    // Thirty-nine columns of width 120 are too wide for one page, so only the fitting can bring
    // them to a single page.
    TPrintFixture f(40, 5);
    f.Grid().SetColWidths(1, 39, 120);
    f.FillCorner();
    for (const bool centred : {false, true}) {
        f.Setup().SetIsFitGridToPageWidth(true);
        f.Setup().SetCenterHorzAlign(centred);
        TGdPrintReport& report = f.Build(600);
        ASSERT_EQ(report.PageCount(), 1) << centred;
        const TGdPagePositions positions = report.PositionsOf(report.Pages[0]);
        // Both edges must land exactly on the printable rect, whether or not centring is on.
        EXPECT_EQ(positions.X.front(), report.Layout.PrintableRect().Left) << centred;
        EXPECT_EQ(positions.X.back(), report.Layout.PrintableRect().Right) << centred;
    }
}

TEST(Pagination, FailuresNameWhatDoesNotFit)
{
    const std::string rows = "标题行设置不合适，总高度超出了一页纸的高度";
    const std::string cols = "标题列设置不合适，总宽度超出了一页纸的宽度";
    struct TCase {
        const char* Name;
        void (*Change)(TPrintFixture&);
        std::string Message;
    };
    // Each case makes a single setting unprintable: title rows or title columns larger than a
    // page, top and bottom or left and right margins that leave no room, or a custom paper width
    // or height out of range. Each must fail with its own message.
    const TCase cases[] = {
        {"title rows", [](TPrintFixture& f) { f.Grid().SetRowHeights(1, 2, 600, true); f.Setup().GetPrintBounds().TopTitleRow = 1; f.Setup().GetPrintBounds().TopTitleRowCount = 2; }, rows},
        {"title columns", [](TPrintFixture& f) { f.Grid().SetColWidths(1, 2, 500); f.Setup().GetPrintBounds().LeftTitleCol = 1; f.Setup().GetPrintBounds().LeftTitleColCount = 2; }, cols},
        {"margins", [](TPrintFixture& f) { f.Setup().GetMargins().SetTopMarginMM(200); f.Setup().GetMargins().SetBottomMarginMM(200); }, "有效页面高度太小，无法打印"},
        {"side margins", [](TPrintFixture& f) { f.Setup().GetMargins().SetLeftMarginMM(150); f.Setup().GetMargins().SetRightMarginMM(150); }, "有效页面宽度太小，无法打印"},
        {"infinite paper", [](TPrintFixture& f) { f.Setup().SetPaperSize(PaperSizeUser); f.Setup().SetPaperWidthMM(std::numeric_limits<double>::infinity()); }, "纸张大小无效: 宽和高须在 0 到 5080 毫米之间"},
        {"huge paper", [](TPrintFixture& f) { f.Setup().SetPaperSize(PaperSizeUser); f.Setup().SetPaperHeightMM(1e300); }, "纸张大小无效: 宽和高须在 0 到 5080 毫米之间"},
    };
    for (const TCase& c : cases) {
        // A fresh 6 by 10 fixture per case keeps one case's change out of the next.
        TPrintFixture f(6, 10);
        f.FillCorner();
        c.Change(f);
        EXPECT_EQ(FailureOf(f), c.Message) << c.Name;
    }
}

TEST(Pagination, ExtendToHeightFillsTheLastPageWithRowsBelow)
{
    // Only row 60 holds text, so the used range ends there. Extending to the page height must fill
    // the last page with empty rows past 60 without running on to the sheet's last row.
    TPrintFixture f(3, 500);
    f.Sheet.At(1, 60).SetEditText(u"last");
    f.Setup().SetIsExtendGridToPageHeidht(true);
    f.Build();
    const auto bands = f.BodyRows();
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_GT(bands[1].first + bands[1].second - 1, 60);
    EXPECT_LT(bands[1].first + bands[1].second - 1, 499);
}

// Printing all ends at the last cell holding something, not at the sheet's row count.
TEST(Pagination, PrintAllEndsAtTheUsedRange)
{
    struct TCase {
        const char* Name;
        void (*Fill)(TPrintFixture&);
        int Pages;
    };
    // On a 65536-row sheet, an empty sheet must give no pages. A style alone counts as used. A
    // merge counts for every row it spans, here enough for three pages.
    const TCase cases[] = {
        {"empty", [](TPrintFixture&) {}, 0},
        {"one value", [](TPrintFixture& f) { f.Sheet.At(u"B3").SetEditText(u"1"); }, 1},
        {"a style only", [](TPrintFixture& f) { f.Sheet.At(u"C4").SetColor(clYellow); }, 1},
        {"a merge", [](TPrintFixture& f) { f.Grid().MergeCells({1, 1, 3, 120}); }, 3},
    };
    for (const TCase& c : cases) {
        TPrintFixture f(20, 65536);
        c.Fill(f);
        EXPECT_EQ(f.Build().PageCount(), c.Pages) << c.Name;
    }
}

TEST(Pagination, NineBlocksPlaceTitlesAroundTheBody)
{
    TPrintFixture f(12, 40);
    TGdPrintGridRange& range = f.Setup().GetPrintBounds();
    // The page setup's print range is assigned whole here. The expected blocks below show where
    // each title area lands relative to the body on the single page.
    range = {false, 3, 3, 4, 2, 1, 1, 30, 2, 1, 1, 10, 1};
    f.FillCorner();
    const TGdPrintReport& report = f.Build();
    ASSERT_EQ(report.PageCount(), 1);
    const std::vector<TGdPrintBlock> expected = {
        {0, 0, 1, 1, 1, 1},     // top-left corner
        {0, 1, 1, 4, 1, 3},     // left titles
        {1, 0, 2, 1, 3, 1},     // top titles
        {1, 1, 2, 4, 3, 3},     // body
        {3, 1, 1, 4, 10, 3},    // right titles
        {1, 5, 2, 2, 3, 30},    // bottom titles
        {3, 5, 1, 2, 10, 30},   // bottom-right corner
        {3, 0, 1, 1, 10, 1},    // top-right corner
        {0, 5, 1, 2, 1, 30},    // bottom-left corner
    };
    // Blocks must come in this order, and Cols and Rows must list the cut positions the blocks are
    // drawn between.
    EXPECT_EQ(report.Pages[0].Blocks, expected);
    EXPECT_EQ(report.Pages[0].Cols, (std::vector<int>{1, 3, 4, 10}));
    EXPECT_EQ(report.Pages[0].Rows, (std::vector<int>{1, 3, 4, 5, 6, 30, 31}));
}

// Title rows inside the body are printed once: the body starts after them.
TEST(Pagination, PrintAllDoesNotRepeatTitleRowsOnTheFirstPage)
{
    TPrintFixture f(3, 30);
    // Title rows 1 to 2 and bottom title rows 28 to 29 are printed as titles, so the body must run
    // from row 3 to 27 only.
    f.Setup().GetPrintBounds().TopTitleRow = 1;
    f.Setup().GetPrintBounds().TopTitleRowCount = 2;
    f.Setup().GetPrintBounds().BottomTitleRow = 28;
    f.Setup().GetPrintBounds().BottomTitleRowCount = 2;
    f.FillCorner();
    f.Build();
    ExpectContiguous(f.BodyRows(), 3, 27);
}

// Values from a file that would overflow, loop or vanish are held to what makes sense.
TEST(Pagination, OutOfRangeCountsAndZoomAreClamped)
{
    struct TCase {
        const char* Name;
        void (*Change)(TGdCustomPageSetup&);
    };
    // Each case sets values that could overflow, be zero or be NaN. The build must still finish
    // with at most 300 pages for the 300-row sheet and a zoom of at least 10.
    const TCase cases[] = {
        {"title count", [](TGdCustomPageSetup& s) { s.GetPrintBounds().TopTitleRow = 1; s.GetPrintBounds().TopTitleRowCount = INT_MAX; }},
        {"title start", [](TGdCustomPageSetup& s) { s.GetPrintBounds().LeftTitleCol = INT_MAX; s.GetPrintBounds().LeftTitleColCount = INT_MAX; }},
        {"row count", [](TGdCustomPageSetup& s) { s.GetPrintBounds() = {false, INT_MAX - 1, 1, INT_MAX, INT_MAX}; }},
        {"area", [](TGdCustomPageSetup& s) { s.GetPrintBounds() = {false, 2, 1, INT_MAX, INT_MAX}; }},
        {"page rows", [](TGdCustomPageSetup& s) { s.SetPageRowCount(INT_MAX); s.SetPageColCount(INT_MAX); }},
        {"zoom", [](TGdCustomPageSetup& s) { s.SetZoom(0); s.SetIsExtendGridToPageHeidht(true); }},
        {"margins", [](TGdCustomPageSetup& s) { s.GetMargins().SetLeftMarginMM(std::nan("")); s.GetMargins().SetTopMarginMM(-1e308); }},
        {"paper code", [](TGdCustomPageSetup& s) { s.SetPaperSize(48); }},
    };
    for (const TCase& c : cases) {
        TPrintFixture f(8, 300);
        f.FillCorner();
        c.Change(f.Setup());
        const TGdPrintReport& report = f.Build();
        EXPECT_LE(report.PageCount(), 300) << c.Name;
        EXPECT_GE(report.GetZoom(), 10) << c.Name;
    }
}

TEST(Pagination, AutoPageHeightHoldsEveryRowAtTheZoom)
{
    // With automatic page height, the page must grow to hold all 199 body rows at every zoom. The
    // printer is then switched to the custom paper code.
    for (const int zoom : {50, 100, 200}) {
        TPrintFixture f(3, 200);
        f.FillCorner();
        f.Setup().SetIsAutoPageHeight(true);
        f.Setup().SetZoom(zoom);
        const TGdPrintReport& report = f.Build(300);
        EXPECT_EQ(report.PageCount(), 1) << zoom;
        EXPECT_EQ(f.Printer.GetPaperCode(), IGdPrinter::PaperCodeCustom);
    }
}

TEST(Pagination, ZoomScalesThePageCount)
{
    TPrintFixture f(3, 301);
    f.FillCorner();
    // Doubling the zoom roughly doubles the rows' printed height. The one-page allowance covers a
    // short last page at normal size.
    const int normal = f.Build().PageCount();
    f.Setup().SetZoom(200);
    EXPECT_GE(f.Build().PageCount(), 2 * normal - 1);
}
