/*
 * Tests the preview form over a grid printer fixture. Each test builds a sheet of ten-row pages,
 * opens the form in a fake window whose panel is 1000 x 800, and drives it through Click, typed
 * page and zoom text, and Escape. The checks cover toolbar positions as preview buttons are
 * removed, page status and paging, a click handler that takes over a button, and whole-page zoom.
 * They also cover printing through the print dialog, export to .xls with one sheet per page,
 * closing, and the page setup button rebuilding the report.
 */
#include "app/VelaPreviewForm.h"

#include "io/VlGridExcelRW.h"
#include "platform/headless/FakeWindowHost.h"
#include "print/GdPrintReport.h"
#include "print/GridPrinterFixture.h"
#include "support/TempDirTest.h"
#include "support/TestWorkbook.h"
#include "workbook/GdGlobalSheetManager.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace {

// A preview form on a sheet of Pages pages of ten rows (the row number in column A of each), in
// a window whose panel has 1000 x 800 client pixels.
struct TPreviewFixture : TGridPrinterFixture {
    // Fills column A from row 1 with r and the row number, so a page can be told by its first row:
    // page 2 begins with r11.
    explicit TPreviewFixture(int Pages) : TGridPrinterFixture(Pages), Host(Form.Panel(), {1000, 800})
    {
        for (int row = 1; row < Grid().GetRowCount(); ++row) Sheet.At(1, row).SetEditText(u"r" + Digits(row));
        // Closed keeps the last close: 1 for OK, 0 otherwise, and -1 if the form never closed.
        Form.OnClose = [this](bool Ok) { Closed = Ok ? 1 : 0; };
        Form.Open();
    }
    static WideString Digits(int Value)
    {
        const std::string text = std::to_string(Value);
        return WideString(text.begin(), text.end());
    }

    TScriptedPrompts Prompts;
    // Prompts and the test text metrics are handed to the form as its services; the middle entry
    // is left null.
    TVelaSheetServices Services{&Prompts, nullptr, &TestTextMetrics()};
    // Declared after Prompts and Services, which it is built from, and before Host, which the
    // constructor builds around Form.Panel(). Members start in declaration order, so this order
    // matters.
    TVelaPreviewForm Form{GridPrinter, Prompts, Services};
    TGdFakeWindowHost Host;
    int Closed = -1;
};

TEST(PreviewForm, ToolbarLayoutFollowsPreviewButtons)
{
    TPreviewFixture f(1);
    // Every control is 10 wide, so each position depends only on the gaps.
    const auto widths = [](TVelaPreviewControl) { return 10; };
    const auto xOf = [&](TVelaPreviewControl Control) {
        for (const auto& item : f.Form.LayoutToolbar(widths))
            if (item.Control == Control) return item.Visible ? item.X : -1;
        return -2;
    };
    // Widths of 10 and the gaps 0, 1, 2, 4, 4, 4, 4, 4, 4, 5 before the export button.
    EXPECT_EQ(xOf(TVelaPreviewControl::pcPageLabel), 6);
    EXPECT_EQ(xOf(TVelaPreviewControl::pcPageEdit), 16);
    EXPECT_EQ(xOf(TVelaPreviewControl::pcNextPage), 39);
    EXPECT_EQ(xOf(TVelaPreviewControl::pcPrint), 109);
    EXPECT_EQ(xOf(TVelaPreviewControl::pcExportExcel), 123);
    EXPECT_EQ(xOf(TVelaPreviewControl::pcClose), 123 + 15 + 12 + 11 + 15);
    EXPECT_TRUE(f.Form.StatusBarVisible());

    // Excluding print hides it (-1) and moves export left to where print stood, 109. Excluding the
    // status bar hides the bar.
    f.GridPrinter.PreviewButtons.Exclude(pbPrint).Exclude(pbStatusBar);
    EXPECT_EQ(xOf(TVelaPreviewControl::pcPrint), -1);
    EXPECT_EQ(xOf(TVelaPreviewControl::pcExportExcel), 109);
    EXPECT_FALSE(f.Form.StatusBarVisible());
}

TEST(PreviewForm, StatusAndPaging)
{
    TPreviewFixture f(3);
    EXPECT_EQ(f.Form.PageStatusText(), u"第1页 共3页");
    EXPECT_TRUE(f.Form.ElapsedText().starts_with(u"耗时"));
    EXPECT_TRUE(f.Form.ElapsedText().ends_with(u"毫秒"));
    EXPECT_FALSE(f.Form.PrevEnabled());
    EXPECT_TRUE(f.Form.NextEnabled());
    EXPECT_EQ(f.Form.ZoomEditText(), u"100%");

    struct TStep {
        const char* Name;
        std::function<void()> Do;
        int Page;
    };
    // Page is the zero-based current page. Next stops at the last page, typed pages count from
    // one, text that is not a number goes to page 0, and a number past the end goes to the last
    // page.
    const TStep steps[] = {
        {"next", [&] { f.Form.Click(pbNextPage); }, 1},
        {"next", [&] { f.Form.Click(pbNextPage); }, 2},
        {"next at the end", [&] { f.Form.Click(pbNextPage); }, 2},
        {"previous", [&] { f.Form.Click(pbPrevPage); }, 1},
        {"page 3 typed", [&] { f.Form.PageEntered(u"3"); }, 2},
        {"not a number", [&] { f.Form.PageEntered(u"abc"); }, 0},
        {"past the end", [&] { f.Form.PageEntered(u"99"); }, 2},
    };
    for (const TStep& step : steps) {
        step.Do();
        EXPECT_EQ(f.Form.Panel().GetCurrentPage(), step.Page) << step.Name;
        // The page edit shows the current page counting from one.
        EXPECT_EQ(f.Form.PageEditText(), TPreviewFixture::Digits(step.Page + 1)) << step.Name;
    }
    EXPECT_EQ(f.Form.PageStatusText(), u"第3页 共3页");
    EXPECT_FALSE(f.Form.NextEnabled());
}

TEST(PreviewForm, ButtonClickEventCanSuppressTheAction)
{
    TPreviewFixture f(2);
    std::vector<TGdPrintPreviewButton> asked;
    // The handler sees every click but sets Handled only for next page. That click then does
    // nothing, while show margin still runs.
    f.GridPrinter.OnPreviewButtonClick = [&](TVelaGridPrinter&, TGdPrintPreviewButton Button, bool& Handled) {
        asked.push_back(Button);
        Handled = Button == pbNextPage;
    };
    f.Form.Click(pbNextPage);
    EXPECT_EQ(f.Form.Panel().GetCurrentPage(), 0);
    f.Form.Click(pbShowMargin);
    EXPECT_TRUE(f.Form.Panel().GetMarginMode());
    EXPECT_EQ(asked, (std::vector<TGdPrintPreviewButton>{pbNextPage, pbShowMargin}));
}

// Whole-page view scales the A4 page into 1000 x 800 less 40 pixels each way.
TEST(PreviewForm, WholePageView)
{
    TPreviewFixture f(2);
    f.Form.Click(pbShowZoom);
    // A4 at 96 pixels per inch is 794 x 1123. Fitting it into 960 x 760 takes the smaller ratio,
    // 760 / 1123 ≈ 0.677, and 96 x 0.677 rounds to 65.
    const int expected = static_cast<int>(std::lround(96 * std::min(960.0 / 794, 760.0 / 1123)));
    EXPECT_EQ(expected, 65);
    EXPECT_EQ(f.GridPrinter.Report()->Layout.GetPixelsPerInchX(), expected);
    // The page is centred vertically: the margin is half the panel height the paper leaves over.
    EXPECT_EQ(f.Form.Panel().GetVertMargin(), (800 - f.Form.Panel().PaperPixels().cy) / 2);
    EXPECT_EQ(f.GridPrinter.Report()->PageCount(), 2) << "the same pages at any resolution";
    f.Form.Click(pbShowZoom);
    EXPECT_EQ(f.GridPrinter.Report()->Layout.GetPixelsPerInchX(), 96);
    // Clicking again restores 96 pixels per inch and the 20-pixel margin.
    EXPECT_EQ(f.Form.Panel().GetVertMargin(), 20);
}

// Only integers 10 .. 500 reach the zoom; anything else changes nothing and shows no error.
TEST(PreviewForm, ZoomEdit)
{
    struct TCase {
        const char16_t* Text;
        int Zoom;
        int Spin;
    };
    // Each case gives the text, the zoom expected and the spin value expected. A trailing % is
    // accepted and 10 and 500 are the bounds. The spin shows 400 for both 450 and 500.
    const TCase cases[] = {
        {u"450", 450, 400}, {u"450%", 450, 400}, {u"10", 10, 10},  {u"500%", 500, 400}, {u"0", 100, 100},
        {u"-20", 100, 100}, {u"9", 100, 100},    {u"501", 100, 100}, {u"abc", 100, 100}, {u"", 100, 100},
        {u"%", 100, 100},   {u"1e2", 100, 100},
    };
    for (const TCase& c : cases) {
        // A fresh fixture for each case, so a rejected text is seen against the starting 100.
        TPreviewFixture f(1);
        f.Form.ZoomTextEdited(c.Text);
        EXPECT_EQ(f.GridPrinter.Settings().GetZoom(), c.Zoom) << "case " << &c - cases;
        // An accepted zoom reaches the printer settings, the sheet setup and the built report
        // alike.
        EXPECT_EQ(f.Setup().GetZoom(), c.Zoom);
        EXPECT_EQ(f.GridPrinter.Report()->GetZoom(), c.Zoom);
        EXPECT_EQ(f.Form.ZoomSpinValue(), c.Spin);
        EXPECT_TRUE(f.Prompts.Records().empty());
    }
    TPreviewFixture f(1);
    f.Form.ZoomSpinChanged(205);
    EXPECT_EQ(f.Form.ZoomEditText(), u"205%");
    EXPECT_EQ(f.Setup().GetZoom(), 205);
}

TEST(PreviewForm, PrintButtonPrintsWhatTheDialogAsks)
{
    struct TCase {
        TGdPrintRange Range;
        int From, To;
        std::vector<WideString> Pages; // the first row each printed page shows
    };
    // The form is on page 2 when print is clicked, so Selection prints only that page (r11). Page
    // numbers 2 to 3 print r11 and r21.
    const TCase cases[] = {
        {TGdPrintRange::prAllPages, 1, 1, {u"r1", u"r11", u"r21"}},
        {TGdPrintRange::prSelection, 1, 1, {u"r11"}},
        {TGdPrintRange::prPageNums, 2, 3, {u"r11", u"r21"}},
    };
    for (const TCase& c : cases) {
        TPreviewFixture f(3);
        f.Form.Click(pbNextPage);
        TGdPrintDialogOptions shown;
        // Captures the options the form offers, then answers with the range, pages and acceptance
        // the case asks for.
        f.Printer.OnPrintDialog = [&](TGdPrintDialogOptions& Options) {
            shown = Options;
            Options.Range = c.Range;
            Options.FromPage = c.From;
            Options.ToPage = c.To;
            return true;
        };
        f.Form.Click(pbPrint);
        EXPECT_TRUE(shown.AllowSelection);
        EXPECT_EQ(shown.MaxPage, 3);
        EXPECT_EQ(shown.Copies, 1);
        ASSERT_EQ(f.Printer.Pages().size(), c.Pages.size());
        for (std::size_t i = 0; i < c.Pages.size(); ++i) EXPECT_TRUE(f.Printer.Pages()[i]->FindText(c.Pages[i])) << i;
        EXPECT_EQ(f.GridPrinter.Report()->Layout.GetPixelsPerInchX(), 96) << "the preview keeps its resolution";
    }
}

class PreviewExport : public TTempDirTest {};

TEST_F(PreviewExport, WritesOneWorksheetPerPage)
{
    TPreviewFixture f(3);
    const std::string path = Dir + "pages";
    // Scripts the save answer as a path with no extension.
    f.Prompts.Expect(TScriptedPrompts::TFileAnswer(path));
    f.Form.Click(pbExportExcel);
    ASSERT_TRUE(std::filesystem::exists(path + ".xls")) << "the default extension is added";

    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager);
    LoadXlsWorkbook(book.Control, path + ".xls");
    EXPECT_EQ(book.Captions(), (std::vector<WideString>{u"Sheet1", u"Sheet2", u"Sheet3"}));
    EXPECT_EQ(book.Text(0, u"A1"), u"r1");
    EXPECT_EQ(book.Text(1, u"A1"), u"r11");
    // A10 of the third sheet holds r30, the last row of page 3, so each page's rows start again at
    // A1 of its own sheet.
    EXPECT_EQ(book.Text(2, u"A10"), u"r30");
    std::filesystem::remove(path + ".xls");

    // An empty file answer stands for a cancelled save.
    f.Prompts.Expect(TScriptedPrompts::TFileAnswer());
    f.Form.Click(pbExportExcel);
    EXPECT_FALSE(std::filesystem::exists(path + ".xls")) << "a cancelled save writes nothing";
}

TEST(PreviewForm, CloseAndEscape)
{
    TPreviewFixture f(1);
    // Close reports OK (1) through OnClose; Escape then reports not OK (0).
    f.Form.Click(pbClose);
    EXPECT_EQ(f.Closed, 1);
    f.Form.Escape();
    EXPECT_EQ(f.Closed, 0);
}

TEST(PreviewForm, PageSetupButtonRebuildsOnOk)
{
    TPreviewFixture f(2);
    // The scripted dialog sets 5 rows per page and zoom 120, then accepts. The twenty rows of two
    // ten-row pages become 4 pages, and the zoom edit and status follow the rebuild.
    f.GridPrinter.ExecutePageSetupDialog = [](TGdCustomPageSetup& Setup) {
        Setup.SetPageRowCount(5);
        Setup.SetZoom(120);
        return true;
    };
    f.Form.Click(pbPageSetup);
    EXPECT_EQ(f.GridPrinter.Report()->PageCount(), 4);
    EXPECT_EQ(f.Form.ZoomEditText(), u"120%");
    EXPECT_EQ(f.Form.PageStatusText(), u"第1页 共4页");

    bool called = false;
    // A handler that sets Done takes over the button; the test checks only that it was called.
    f.GridPrinter.OnPageSetup = [&](TVelaGridPrinter&, bool& Done) {
        called = true;
        Done = true;
    };
    f.Form.Click(pbPageSetup);
    EXPECT_TRUE(called);
}

TEST(PreviewForm, ErrorsGoToTheErrorBox)
{
    TPreviewFixture f(1);
    // Top and bottom margins of 200 mm each exceed the 297 mm A4 height. Rebuilding after page
    // setup then gives exactly one message.
    f.Setup().GetMargins().SetTopMarginMM(200);
    f.Setup().GetMargins().SetBottomMarginMM(200);
    f.GridPrinter.ExecutePageSetupDialog = [](TGdCustomPageSetup&) { return true; };
    f.Form.Click(pbPageSetup);
    ASSERT_EQ(f.Prompts.Records().size(), 1U);
    EXPECT_EQ(f.Prompts.Records()[0].Text, u"有效页面高度太小，无法打印");
}

} // namespace
