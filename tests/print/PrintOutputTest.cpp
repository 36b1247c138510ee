/*
 * Tests the printing pass that turns a built report into pages on a recording printer. It covers
 * fields in headers and footers, copies and collation, page ranges and start numbers, scaling to
 * the printer's resolution, cell drawing options, cancelling and errors. TOutputFixture extends
 * TPrintFixture with a page-numbered footer and a single Print call. Print builds the report again
 * at a given resolution and makes a TGdPrnPrinter with a fixed clock and locale. Tests then read
 * the recorded canvas calls, looking for text, fills, pens and glyphs.
 */
#include "print/PrintFixture.h"

#include "cells/GdComboBoxCell.h"
#include "cells/GdStdCells.h"
#include "cells/GxComboCells.h"
#include "platform/headless/FakeWindowHost.h"

#include "platform/GdError.h"
#include "platform/GdLocale.h"
#include "platform/headless/ManualClock.h"
#include "print/GdPrnPrinter.h"

#include <string>
#include <vector>

namespace {

// A report of Pages pages of ten rows each, its footer showing the page number.
struct TOutputFixture : TPrintFixture {
    // The row count cuts the report into Pages pages of ten rows, as FooterShowsEachPageNumber
    // checks. The 15 mm header and footer margins replace the zero margins of TPrintFixture, so
    // both bands have height.
    explicit TOutputFixture(int Pages, int Cols = 3) : TPrintFixture(Cols, 1 + 10 * Pages)
    {
        Setup().SetPageRowCount(10);
        Setup().GetMargins().SetFooterMarginMM(15);
        Setup().GetMargins().SetHeaderMarginMM(15);
        // The page-number cell that PrintedPageNumbers searches for.
        AddFooter(u"第&[Page]页", 0, 0, true);
        FillCorner();
    }

    TGdPageColontitle& AddFooter(WideString Caption, int Col, int Row, bool AllPages)
    {
        return AddCell(Setup().GetPageFooter(), std::move(Caption), Col, Row, AllPages);
    }
    TGdPageColontitle& AddHeader(WideString Caption, int Col, int Row, bool AllPages)
    {
        return AddCell(Setup().GetPageHeader(), std::move(Caption), Col, Row, AllPages);
    }
    // Col and Row place the cell in the header's or footer's own grid.
    static TGdPageColontitle& AddCell(TGdPageColontitles& Cells, WideString Caption, int Col, int Row, bool AllPages)
    {
        TGdPageColontitle& cell = Cells.Add();
        cell.SetCaption(std::move(Caption));
        cell.SetCol(Col);
        cell.SetRow(Row);
        cell.SetPrintOnAllPages(AllPages);
        return cell;
    }

    // Builds the report afresh on each call, so page-setup changes must come before it, and the
    // new printer replaces any earlier one.
    TGdPrnPrinter& Print(int Ppi = 96)
    {
        Build(Ppi);
        // A fixed clock and locale keep the date and time fields the same on every run.
        Output = std::make_unique<TGdPrnPrinter>(*Report, Printer, Clock, TGdLocale::ChineseSimplified());
        return *Output;
    }
    // The page numbers the printed pages show in their footers.
    std::vector<int> PrintedPageNumbers() const
    {
        std::vector<int> numbers;
        // Scans 1 to 99 on each page in turn, so the result lists numbers in printed order and
        // never finds one above 99. Pages() holds only the latest job, as
        // StartPageNumberAndPageRange shows.
        for (const auto& page : Printer.Pages())
            for (int n = 1; n <= 99; ++n)
                if (page->FindText(u"第" + Digits(n) + u"页")) numbers.push_back(n);
        return numbers;
    }
    // Widens the ASCII digits to UTF-16 for the search text.
    static WideString Digits(int n)
    {
        const std::string s = std::to_string(n);
        return WideString(s.begin(), s.end());
    }

    TManualClock Clock{46369.5};
    std::unique_ptr<TGdPrnPrinter> Output;
};

// True if any filled rectangle on the page uses Color.
bool HasFill(const TGdRecordingCanvas& Page, TColor Color)
{
    for (const TGdCanvasCall* call : Page.CallsOf(TGdCanvasOp::coFillRect))
        if (call->Brush.Color == Color) return true;
    return false;
}

} // namespace

TEST(PrintOutput, FooterShowsEachPageNumber)
{
    TOutputFixture f(4);
    f.Print().PrintAll();
    EXPECT_EQ(f.PrintedPageNumbers(), (std::vector<int>{1, 2, 3, 4}));
    // One job covers all pages, and it ends normally rather than being aborted.
    EXPECT_EQ(f.Printer.JobsEnded(), 1);
    EXPECT_FALSE(f.Printer.Aborted());
    EXPECT_TRUE(f.Output->Completed());
}

TEST(PrintOutput, CopiesAndCollation)
{
    const struct {
        bool Collate;
        std::vector<int> Expected;
    } cases[] = {
        {false, {1, 1, 1, 2, 2, 2}},
        {true, {1, 2, 1, 2, 1, 2}},
    };
    // Uncollated output repeats each page Copies times in a row; collated output prints the whole
    // set Copies times.
    for (const auto& c : cases) {
        TOutputFixture f(2);
        TGdPrnPrinter& output = f.Print();
        output.Copies = 3;
        output.Collate = c.Collate;
        output.PrintAll();
        EXPECT_EQ(f.PrintedPageNumbers(), c.Expected) << c.Collate;
    }
}

TEST(PrintOutput, StartPageNumberAndPageRange)
{
    TOutputFixture f(5);
    f.Setup().SetUseStartPageNumber(true);
    f.Setup().SetStartPageNumber(7);
    // Page indexes are zero-based and the range is inclusive: a start of 7 makes index 0 show 7,
    // so indexes 1 and 2 show 8 and 9.
    f.Print().PrintPages(1, 2);
    EXPECT_EQ(f.PrintedPageNumbers(), (std::vector<int>{8, 9}));
    // An end past the last index is cut to index 4, which shows 11.
    f.Output->PrintPages(4, 100);
    EXPECT_EQ(f.PrintedPageNumbers(), (std::vector<int>{11}));
    f.Output->PrintPages(3, 2);
    EXPECT_EQ(f.Printer.JobsEnded(), 2); // an empty range starts no job
}

TEST(PrintOutput, FirstAndLastPageOnlyCells)
{
    TOutputFixture f(3);
    // A cell not printed on all pages goes on the first page if it is in the header and on the
    // last page if it is in the footer.
    f.AddHeader(u"only first", 0, 0, false);
    f.AddFooter(u"only last", 0, 1, false);
    f.Print().PrintAll();
    const auto& pages = f.Printer.Pages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[0]->FindText(u"only first"));
    EXPECT_FALSE(pages[1]->FindText(u"only first"));
    EXPECT_FALSE(pages[1]->FindText(u"only last"));
    EXPECT_TRUE(pages[2]->FindText(u"only last"));
}

TEST(PrintOutput, FooterCellsOfOneRowShareALineSplitIntoColumns)
{
    TOutputFixture f(1);
    // Drops the page-number footer that the fixture adds.
    f.Setup().GetPageFooter().Clear();
    f.AddFooter(u"left", 0, 0, true);
    f.AddFooter(u"right", 2, 0, true);
    f.AddFooter(u"below", 0, 1, true);
    f.Print().PrintAll();
    const TGdRecordingCanvas& page = *f.Printer.Pages()[0];
    const TRect band = f.Report->Layout.FooterBand();
    const TGdCanvasCall* left = page.FindText(u"left");
    const TGdCanvasCall* right = page.FindText(u"right");
    const TGdCanvasCall* below = page.FindText(u"below");
    ASSERT_TRUE(left && right && below);
    // Cells of row 0 share a line, and row 1 sits lower.
    EXPECT_EQ(left->Runs[0].Position.Y, right->Runs[0].Position.Y);
    EXPECT_GT(below->Runs[0].Position.Y, left->Runs[0].Position.Y);
    // Column 2 of three lands in the right third of the footer band.
    EXPECT_GE(right->Runs[0].Position.X, band.Left + 2 * (band.Width() / 3));
}

// Line heights given in screen pixels grow with the device, so lines never print over each other.
TEST(PrintOutput, HeaderLinesScaleWithTheResolution)
{
    for (const int ppi : {96, 600}) {
        TOutputFixture f(1);
        f.AddHeader(u"upper", 0, 0, true).SetHeight(20);
        f.AddHeader(u"lower", 0, 1, true).SetHeight(20);
        f.Print(ppi).PrintAll();
        const TGdRecordingCanvas& page = *f.Printer.Pages()[0];
        const TGdCanvasCall* upper = page.FindText(u"upper");
        const TGdCanvasCall* lower = page.FindText(u"lower");
        ASSERT_TRUE(upper && lower) << ppi;
        // At 600 per inch, 20 screen pixels become MulDiv(20, 600, 96) = 125 printer pixels, with
        // 1 allowed for rounding.
        EXPECT_NEAR(lower->Runs[0].Position.Y - upper->Runs[0].Position.Y, MulDiv(20, ppi, 96), 1) << ppi;
    }
}

TEST(PrintOutput, CellBackgroundsAndNonPrintingText)
{
    TOutputFixture f(1);
    f.Sheet.At(u"A1").SetEditText(u"plain");
    f.Sheet.At(u"B1").SetEditText(u"hidden text");
    f.Sheet.At(u"B1").SetColor(clYellow);
    // gcoNotPrint hides the cell's text but not its fill.
    f.Sheet.At(u"B1").ChangeStyle([](TGdGridStyle& s) { s.SetOptions(s.GetOptions() | TGdCellOptions{TGdCellOption::gcoNotPrint}); });
    f.Print().PrintAll();
    const TGdRecordingCanvas& page = *f.Printer.Pages()[0];
    EXPECT_TRUE(page.FindText(u"plain"));
    EXPECT_FALSE(page.FindText(u"hidden text"));
    EXPECT_TRUE(HasFill(page, clYellow));
    // The grid's own colour is not filled, so cells with the default background print no fill.
    EXPECT_FALSE(HasFill(page, f.Grid().GetColor()));
}

TEST(PrintOutput, GridLinesAndBordersScaleAt600Dpi)
{
    TOutputFixture f(1);
    f.Setup().SetIsPrintGridLines(true);
    // 8 twips at 600 per inch is 8 * 600 / 1440 = 3.3, drawn as a 3-pixel pen.
    f.Setup().SetGridLineTwips(8);
    f.Sheet.At(u"A1").ChangeStyle([](TGdGridStyle& s) { s.SetBorder(1, 1, clRed); });
    f.Print(600).PrintAll();
    const TGdRecordingCanvas& page = *f.Printer.Pages()[0];
    bool gridLine = false;
    for (const TGdCanvasCall* call : page.CallsOf(TGdCanvasOp::coRectangle)) gridLine |= call->Pen.Width == 3;
    EXPECT_TRUE(gridLine);
    bool border = false;
    for (const TGdCanvasCall* call : page.CallsOf(TGdCanvasOp::coPolyline)) border |= call->Pen.Color == clRed && call->Pen.Width >= 1;
    EXPECT_TRUE(border);
}

// A merge cut by a page break prints its background on the second page too.
TEST(PrintOutput, MergeAcrossPagesPrintsItsBackgroundOnEach)
{
    TOutputFixture f(2);
    f.Sheet.At(u"A5").SetEditText(u"merged");
    f.Sheet.At(u"A5").SetColor(clAqua);
    f.Grid().MergeCells({1, 5, 2, 15});
    f.Print().PrintAll();
    const auto& pages = f.Printer.Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0]->FindText(u"merged"));
    // The text prints once, on the page where the merge starts, while the fill is checked on both
    // pages.
    EXPECT_FALSE(pages[1]->FindText(u"merged"));
    EXPECT_TRUE(HasFill(*pages[0], clAqua));
    EXPECT_TRUE(HasFill(*pages[1], clAqua));
}

TEST(PrintOutput, OptionsOfThePageSetupAct)
{
    struct TCase {
        const char* Name;
        void (*Prepare)(TOutputFixture&, bool On);
        bool (*Shows)(const TOutputFixture&);
    };
    const TCase cases[] = {
        {"hidden rows print at their kept height",
         [](TOutputFixture& f, bool on) {
             f.Sheet.At(u"A3").SetEditText(u"hidden row");
             // Hides the row that holds the text.
             f.Grid().SetRowVisible(3, false);
             f.Setup().SetPrintHiddenCells(on);
         },
         [](const TOutputFixture& f) { return f.Printer.Pages()[0]->FindText(u"hidden row") != nullptr; }},
        {"monochrome prints grey",
         [](TOutputFixture& f, bool on) { f.Setup().SetMonochrome(on); },
         [](const TOutputFixture& f) { return f.Printer.GetColorMode() == TGdPrinterColorMode::pcmGrayScale; }},
        {"the background picture is tiled under the cells",
         [](TOutputFixture& f, bool on) {
             f.Grid().SetBackgroundImage(TGdPicture::FromBitmap(TGdBitmap(20, 20, 0x00FF00)));
             f.Setup().SetPrintBackgroundImage(on);
         },
         [](const TOutputFixture& f) { return !f.Printer.Pages()[0]->CallsOf(TGdCanvasOp::coDrawPicture).empty(); }},
        {"the sheet's name fills its field",
         [](TOutputFixture& f, bool on) { f.AddHeader(on ? u"&[ReportName]" : u"ReportName", 0, 0, true); },
         [](const TOutputFixture& f) { return f.Printer.Pages()[0]->FindText(u"销售") != nullptr; }},
    };
    // Each option runs off and on, each time in a fresh fixture, and Shows must be true only when
    // it is on.
    for (const TCase& c : cases) {
        for (const bool on : {false, true}) {
            TOutputFixture f(1);
            c.Prepare(f, on);
            TGdPrnPrinter& output = f.Print();
            // Print has already built the report, so the name is set on that report before
            // PrintAll fills the fields.
            f.Report->ReportName = u"销售";
            output.PrintAll();
            EXPECT_EQ(c.Shows(f), on) << c.Name;
        }
    }
}

TEST(PrintOutput, CellButtonsPrintWhenAsked)
{
    // The older combo cell's button is as high as a scroll thumb, the other's fills the cell.
    struct TCase {
        const char* Name;
        const TGdCellClass& Class;
    };
    const TCase cases[] = {{"combo box", CellClassOf<TGdComboBoxCell>()}, {"older combo", CellClassOf<TGxComboCell>()}};
    for (const TCase& c : cases)
        for (const bool on : {false, true}) {
            // Labels any failure with the cell kind and the option setting.
            SCOPED_TRACE(std::string(c.Name) + (on ? " with buttons" : " without buttons"));
            TOutputFixture f(1);
            TGdFakeWindowHost host(f.Grid());
            f.Grid().SetCellClass(2, 2, &c.Class);
            f.Setup().SetPrint3DControls(on);
            f.Print(600).PrintAll();
            std::vector<TRect> buttons;
            for (const TGdCanvasCall* call : f.Printer.Pages()[0]->CallsOf(TGdCanvasOp::coDrawGlyph))
                if (call->Glyph == TGdGlyphKind::gkComboButton) buttons.push_back(call->Rect);
            // Print3DControls decides whether the single combo cell's button glyph is drawn.
            ASSERT_EQ(buttons.size(), on ? 1u : 0u);
            if (on) {
                EXPECT_GT(buttons[0].Width(), 50); // scaled to the printer like the cell
                EXPECT_GT(buttons[0].Height(), 50);
            }
        }
}

TEST(PrintOutput, CancelStopsTheJobWhichStillEnds)
{
    TOutputFixture f(4);
    TGdPrnPrinter& output = f.Print();
    // Cancelling as page index 1 starts still lets that page through, so two pages are recorded
    // and the job still ends.
    f.Printer.OnPageStarted = [&](int index) {
        if (index == 1) output.Cancel();
    };
    output.PrintAll();
    EXPECT_EQ(f.Printer.Pages().size(), 2u);
    EXPECT_EQ(f.Printer.JobsEnded(), 1);
    EXPECT_FALSE(output.Completed());
}

TEST(PrintOutput, AnErrorAbortsTheJobAndRestoresTheResolution)
{
    TOutputFixture f(3);
    TGdPrnPrinter& output = f.Print(96);
    // The printer now reports 600 per inch, while the layout was built at 96.
    f.Printer.SetResolution(600, 600);
    f.Printer.OnPageStarted = [](int index) {
        if (index == 1) throw EGdError(u"paper jam");
    };
    EXPECT_THROW(output.PrintAll(), EGdError);
    EXPECT_TRUE(f.Printer.Aborted());
    EXPECT_FALSE(f.Printer.Printing());
    // After the throw the layout is back at the 96 per inch it had before printing.
    EXPECT_EQ(f.Report->Layout.GetPixelsPerInchX(), 96);
}

TEST(PrintOutput, DrawingOutsideAJobIsRefused)
{
    TGdRecordingPrinter printer;
    // No job was started, so asking for a canvas throws.
    EXPECT_THROW(printer.Canvas(), EGdError);
}

TEST(PrintOutput, PrinterStatusTexts)
{
    const struct {
        int Status;
        std::u16string_view Text;
    } cases[] = {{0, u"准备就绪"}, {16, u"正在打印"}, {64, u"Paper   Out "}, {2048, u"重启"}, {3, u"Status   3"}};
    // Each listed status value maps to its own text; 3 matches none of the other listed cases and
    // is shown with its number.
    for (const auto& c : cases) EXPECT_EQ(PrinterStatusText(c.Status), c.Text) << c.Status;
}
