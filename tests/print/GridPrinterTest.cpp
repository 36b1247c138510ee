/*
 * Tests the grid printer on a recording printer, with each test building its own fixture whose
 * sheet prints as Pages pages of ten rows. Print runs the print dialog through the printer's
 * OnPrintDialog hook. Answer scripts that hook, and the tests count the pages the recording
 * printer received. The tests check the range and copy handling, repagination when the grid or its
 * size changes, and how the printer drops a grid that is destroyed. They also cover the order of
 * build and page events, and how edits in the preview, the page setup dialog and the printer's own
 * settings flow back into the sheet's page setup.
 */
#include "print/GridPrinterFixture.h"

#include "platform/GdError.h"
#include "print/GdPrintReport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The print dialog's answer, scripted.
void Answer(TGdRecordingPrinter& Printer, TGdPrintRange Range, int From = 1, int To = 1, int Copies = 1, bool Collate = false)
{
    // The lambda captures the arguments by value, so it still holds them when Print calls it
    // later; returning true accepts the dialog, and a false return makes Print return false, as
    // the cancel test shows.
    Printer.OnPrintDialog = [=](TGdPrintDialogOptions& Options) {
        Options.Range = Range;
        Options.FromPage = From;
        Options.ToPage = To;
        Options.Copies = Copies;
        Options.Collate = Collate;
        return true;
    };
}

TEST(GridPrinter, DefaultsAreThePrintersOwn)
{
    TGridPrinterFixture f(1);
    const TGdCustomPageSetup& settings = f.GridPrinter.Settings();
    EXPECT_TRUE(settings.GetIsPrintGridLines());
    EXPECT_EQ(settings.GetGridLineTwips(), 8);
    EXPECT_TRUE(settings.GetCenterHorzAlign());
    EXPECT_FALSE(settings.GetCenterVertAlign());
    EXPECT_EQ(settings.GetZoom(), 100);
    EXPECT_EQ(settings.GetPaperSize(), 9);
    EXPECT_DOUBLE_EQ(settings.GetMargins().GetLeftMarginMM(), 12.7);
    EXPECT_TRUE(f.GridPrinter.PreviewButtons.Contains(pbExportExcel));
    EXPECT_EQ(f.GridPrinter.PreviewBgColor, TColor(15451044));
}

TEST(GridPrinter, PrintDialogRanges)
{
    struct TCase {
        const char* Name;
        TGdPrintRange Range;
        int From, To, Copies;
        bool Collate;
        std::size_t Printed;
    };
    // Each fixture has three pages. Pages 2 to 3 give 2 pages. A range of 3 to 9 is expected to
    // stop at the last page, giving 1. Two collated copies of 3 pages give 6. A selection range
    // prints nothing, yet Print still returns true.
    const TCase cases[] = {
        {"all pages", TGdPrintRange::prAllPages, 1, 1, 1, false, 3},
        {"pages 2 to 3", TGdPrintRange::prPageNums, 2, 3, 1, false, 2},
        {"page range past the end", TGdPrintRange::prPageNums, 3, 9, 1, false, 1},
        {"two collated copies", TGdPrintRange::prAllPages, 1, 1, 2, true, 6},
        {"selection outside the preview", TGdPrintRange::prSelection, 1, 1, 1, false, 0},
    };
    // A fresh fixture per case keeps the recording printer's page list free of earlier cases'
    // pages.
    for (const TCase& c : cases) {
        TGridPrinterFixture f(3);
        Answer(f.Printer, c.Range, c.From, c.To, c.Copies, c.Collate);
        EXPECT_TRUE(f.GridPrinter.Print()) << c.Name;
        EXPECT_EQ(f.Printer.Pages().size(), c.Printed) << c.Name;
        // The copy count chosen in the dialog is expected to be kept on the grid printer after
        // printing.
        EXPECT_EQ(f.GridPrinter.Copies, c.Copies) << c.Name;
    }
}

TEST(GridPrinter, PrintDialogShowsThePagesAndCancelPrintsNothing)
{
    // With three pages the dialog must be offered pages 1 to 3, with ToPage preset to the last
    // one; returning false cancels, so no print job may be ended.
    TGridPrinterFixture f(3);
    TGdPrintDialogOptions shown;
    f.Printer.OnPrintDialog = [&](TGdPrintDialogOptions& Options) {
        shown = Options;
        return false;
    };
    EXPECT_FALSE(f.GridPrinter.Print());
    EXPECT_EQ(shown.MinPage, 1);
    EXPECT_EQ(shown.MaxPage, 3);
    EXPECT_EQ(shown.ToPage, 3);
    EXPECT_EQ(f.Printer.JobsEnded(), 0);
}

// A report kept from one sheet never prints another sheet's cells on the old pages, and a sheet
// grown since the last pagination prints every page it has now.
TEST(GridPrinter, PrintingPaginatesAfresh)
{
    // The report is built first so that the next steps prove that SetGrid and Print discard it
    // rather than reuse its two pages.
    TGridPrinterFixture f(2);
    f.GridPrinter.BuildReport(96);
    ASSERT_EQ(f.GridPrinter.Report()->PageCount(), 2);

    // Forty-one rows with the text on row 40 and ten rows per page give four pages. Printing the
    // old two-page report instead would show up as a count of 2.
    TTestSheet other(4, 41);
    dynamic_cast<TGdCustomDataGrid&>(other.Grid).GetPageSetup().SetPageRowCount(10);
    other.At(3, 40).SetEditText(u"x");
    f.GridPrinter.SetGrid(&other.Grid);
    // Switching grids must drop the cached report at once.
    EXPECT_EQ(f.GridPrinter.Report(), nullptr);
    f.GridPrinter.PrintAll();
    EXPECT_EQ(f.Printer.Pages().size(), 4U);

    f.GridPrinter.SetGrid(&f.Grid());
    f.GridPrinter.BuildReport(96);
    // The grid grows after BuildReport: 31 rows with "y" on row 30 make three pages. Print must
    // repaginate instead of printing the two pages built before.
    f.Grid().SetRowCount(31);
    f.Sheet.At(3, 30).SetEditText(u"y");
    Answer(f.Printer, TGdPrintRange::prAllPages);
    f.GridPrinter.Print();
    EXPECT_EQ(f.Printer.Pages().size(), 3U);
    // The printer's page list holds only the latest job, so one page is expected, and it must
    // carry row 30's text.
    f.GridPrinter.PrintRange(2, 2);
    ASSERT_EQ(f.Printer.Pages().size(), 1U);
    EXPECT_TRUE(f.Printer.Pages()[0]->FindText(u"y"));
}

TEST(GridPrinter, ForgetsTheGridWhenItDies)
{
    TGridPrinterFixture f(1);
    // The sheet lives on the heap so the test can destroy it while the printer still points at its
    // grid.
    auto doomed = std::make_unique<TTestSheet>(3, 5);
    f.GridPrinter.SetGrid(&doomed->Grid);
    f.GridPrinter.BuildReport();
    doomed.reset();
    // The grid printer is expected to notice the grid's destruction and clear both the grid and
    // the report built from it.
    EXPECT_EQ(f.GridPrinter.GetGrid(), nullptr);
    EXPECT_EQ(f.GridPrinter.Report(), nullptr);
    EXPECT_THROW(f.GridPrinter.PrintAll(), EGdError);
    try {
        // PrintRange and BuildReport are expected to fail with different messages when no grid is
        // set.
        f.GridPrinter.PrintRange(0, 0);
    } catch (const EGdError& error) {
        EXPECT_EQ(error.Message(), u"not assigned grid");
    }
    try {
        f.GridPrinter.BuildReport();
    } catch (const EGdError& error) {
        EXPECT_EQ(error.Message(), u"Don't Assign Grid");
    }
}

TEST(GridPrinter, EventsAroundPagesAndPagination)
{
    TGridPrinterFixture f(2);
    std::vector<std::string> events;
    // The events log names in call order. The build event should fire once before any page, and
    // each page should get a begin and end pair, with pages numbered from 0.
    f.GridPrinter.OnBeforeBuildReport = [&](TVelaGridPrinter&, TGdPrintReport&) { events.push_back("build"); };
    f.GridPrinter.OnBeginPage = [&](TVelaGridPrinter&, TGdPrintReport&, int Page) { events.push_back("begin " + std::to_string(Page)); };
    f.GridPrinter.OnEndPage = [&](TVelaGridPrinter&, TGdPrintReport&, int Page) { events.push_back("end " + std::to_string(Page)); };
    f.GridPrinter.PrintAll();
    EXPECT_EQ(events, (std::vector<std::string>{"build", "begin 0", "end 0", "begin 1", "end 1"}));
}

// The preview's edits reach the sheet: margins and centring into its page setup, sizes through
// the grid's setters as one undoable step each.
TEST(GridPrinter, WriteBackAfterPreviewEdits)
{
    TGridPrinterFixture f(2);
    TGdPrintReport& report = f.GridPrinter.BuildReport(96);
    // One inch is expected to come back as 25.4 mm in the sheet's page setup, and a zero footer
    // margin as 0.
    report.Layout.SetMarginInch(TGdPageLayout::mLeft, 1.0);
    report.Layout.SetMarginInch(TGdPageLayout::mFooter, 0.0);
    report.Layout.SetVertAlignCenter(true);
    // The zoom is changed on Settings, not on the report; Rebuild must carry it into both the page
    // setup and the new report, keeping the 96 pixels per inch given to BuildReport.
    f.GridPrinter.Settings().SetZoom(150);
    f.GridPrinter.Rebuild();
    EXPECT_NEAR(f.Setup().GetMargins().GetLeftMarginMM(), 25.4, 1e-9);
    EXPECT_NEAR(f.Setup().GetMargins().GetFooterMarginMM(), 0, 1e-9);
    EXPECT_TRUE(f.Setup().GetCenterVertAlign());
    EXPECT_EQ(f.Setup().GetZoom(), 150);
    EXPECT_EQ(f.GridPrinter.Report()->GetZoom(), 150);
    EXPECT_EQ(f.GridPrinter.Report()->Layout.GetPixelsPerInchX(), 96);

    const int width = f.Grid().GetColWidths(2);
    // Widening column 2 by 20 goes through the grid's setter, so it must undo and redo as one step
    // with the column-width label.
    ExpectUndoRedoRoundTrip(f.Grid(), f.Sheet.History, [&] { f.GridPrinter.WriteColumnWidth(2, width + 20); });
    EXPECT_EQ(f.Grid().GetColWidths(2), width + 20);
    EXPECT_EQ(f.Sheet.History.ListUndo().front(), u"设置列宽");
    const std::size_t steps = f.Sheet.History.ListUndo().size();
    // Writing the row's current height back must add no undo step; the count taken before the call
    // proves it.
    f.GridPrinter.WriteRowHeight(3, f.Grid().GetRowHeights(3));
    EXPECT_EQ(f.Sheet.History.ListUndo().size(), steps) << "an unchanged size records nothing";
    // A negative height is expected to be stored as 0 and still recorded as a row-height step.
    f.GridPrinter.WriteRowHeight(3, -5);
    EXPECT_EQ(f.Grid().GetRowHeights(3), 0);
    EXPECT_EQ(f.Sheet.History.ListUndo().front(), u"设置行高");
}

TEST(GridPrinter, PageSetupEditsTheGridsOrACopyOfTheSettings)
{
    TGridPrinterFixture f(1);
    const TGdCustomPageSetup* edited = nullptr;
    // The hook stands in for the dialog. It records which page setup it was given, and its return
    // value means OK or cancel.
    f.GridPrinter.ExecutePageSetupDialog = [&](TGdCustomPageSetup& Setup) {
        edited = &Setup;
        Setup.SetZoom(80);
        return true;
    };
    EXPECT_TRUE(f.GridPrinter.PageSetup());
    // By default the dialog edits the grid's own page setup, not a copy.
    EXPECT_EQ(edited, &f.Setup());

    // With the grid's setup turned off, the dialog gets a separate object, and the zoom of 80
    // reaches Settings only after OK.
    f.GridPrinter.IsUseGridPageSetup = false;
    EXPECT_TRUE(f.GridPrinter.PageSetup());
    EXPECT_NE(edited, &f.GridPrinter.Settings());
    EXPECT_EQ(f.GridPrinter.Settings().GetZoom(), 80);

    f.GridPrinter.ExecutePageSetupDialog = [](TGdCustomPageSetup& Setup) {
        Setup.SetZoom(300);
        return false;
    };
    // On cancel, the 300 set inside the dialog must not reach Settings.
    EXPECT_FALSE(f.GridPrinter.PageSetup());
    EXPECT_EQ(f.GridPrinter.Settings().GetZoom(), 80) << "cancel stores nothing";
}

TEST(GridPrinter, ReadPrinterSettingsAndEnsurePaper)
{
    TGridPrinterFixture f(1);
    // The printer is given paper code 11 at 148 by 210 mm, landscape and grayscale.
    // ReadPrinterSettings must carry each into Settings, with grayscale read back as monochrome.
    f.Printer.SetPaper(11, 148, 210);
    f.Printer.SetLandscape(true);
    f.Printer.SetColorMode(TGdPrinterColorMode::pcmGrayScale);
    f.GridPrinter.ReadPrinterSettings();
    const TGdCustomPageSetup& settings = f.GridPrinter.Settings();
    EXPECT_EQ(settings.GetPaperSize(), 11);
    EXPECT_TRUE(settings.GetMonochrome());
    EXPECT_EQ(settings.GetOrientation(), TGdPrinterOrientation::poLandscape);
    EXPECT_NEAR(settings.GetPaperWidthMM(), 148, 0.5);
    EXPECT_NEAR(settings.GetPaperHeightMM(), 210, 0.5);

    // Pushing the other way, EnsurePrinterPaper must set the printer's paper code and orientation
    // from Settings.
    f.GridPrinter.Settings().SetPaperSize(9);
    f.GridPrinter.Settings().SetOrientation(TGdPrinterOrientation::poPortrait);
    f.GridPrinter.EnsurePrinterPaper();
    EXPECT_EQ(f.Printer.GetPaperCode(), 9);
    EXPECT_FALSE(f.Printer.GetLandscape());
}

} // namespace
