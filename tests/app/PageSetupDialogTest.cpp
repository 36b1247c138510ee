/*
 * Tests the page setup dialog model without a window. A fixture builds TGdPageSetupDialog over a
 * TVelaSheetPageSetup and scripted prompts; tests write into its Texts and Checks, then call Ok to
 * store them back, or drop the dialog to cancel. Load tests compare the texts shown for stored
 * values, where 全部 stands for a count of -1 and 自动 for 0. The OK-check cases follow the order in
 * which fields are validated, with the message, page and default for each. The title grids, spins,
 * paper sizes, printers and the key and millimetre helpers are each covered.
 */
#include "app/PageSetupDialog.h"
#include "cells/GdPageSetup.h"
#include "grid/input/GdEditor.h"
#include "grid/input/GdEditorControl.h"
#include "platform/TextCodec.h"
#include "platform/headless/FakeWindowHost.h"
#include "platform/headless/ScriptedPrompts.h"
#include "support/TestGrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using enum TPageSetupPage;

class PageSetupDialogTest : public ::testing::Test {
protected:
    // Replaces any earlier dialog, so a reference kept from a previous Open dangles after the next
    // call. The dialog takes its values from Setup as it stands at this call, and edits reach
    // Setup through Ok.
    TGdPageSetupDialog& Open(std::vector<TGdPrinterInfo> Printers = {}, const std::string& Current = {})
    {
        Dialog = std::make_unique<TGdPageSetupDialog>(Prompts, Setup, std::move(Printers), Current, &TestTextMetrics());
        return *Dialog;
    }
    // Collects the text of each prompt the scripted prompts recorded, in order, so one comparison
    // checks both which messages appeared and how many.
    std::vector<WideString> Messages() const
    {
        std::vector<WideString> texts;
        for (const auto& record : Prompts.Records()) texts.push_back(record.Text);
        return texts;
    }
    // Finds the index of a paper name in the dialog's list. A name not in the list gives the list
    // size, one past the last index.
    static int PaperIndexOf(std::u16string_view Name)
    {
        const auto& names = TGdPageSetupDialog::PaperNames();
        return static_cast<int>(std::find(names.begin(), names.end(), Name) - names.begin());
    }

    TScriptedPrompts Prompts;
    // The setup under test: tests fill it before Open and read it after Ok.
    TVelaSheetPageSetup Setup;
    // Owns the current dialog. Resetting it without Ok is how a test cancels.
    std::unique_ptr<TGdPageSetupDialog> Dialog;
};

TEST_F(PageSetupDialogTest, LoadShowsEveryValue)
{
    TGdPrintGridRange& bounds = Setup.GetPrintBounds();
    // Matched against the expected texts below, the values run: print-all flag, top row, left
    // column, row count, column count, then start and count for the top, bottom, left and right
    // title bands. The -1 column count shows as 全部.
    bounds = {false, 2, 3, 40, -1, 1, 2, 50, 1, 1, 1, 9, 2};
    Setup.SetZoom(85);
    Setup.SetStartPageNumber(4);
    // 20.456 is expected to show as 20.46, rounded to two decimals.
    Setup.GetMargins().SetTopMarginMM(20.456);
    Setup.GetMargins().SetLeftMarginMM(5);
    Setup.SetPageRowCount(30);
    Setup.SetPageColCount(0);
    TGdPageSetupDialog& dialog = Open();

    // Fields not set above show the setup's defaults: 12.7 mm for the bottom and header margins,
    // an A4 size of 210 x 297, and 自动 for the page column count of 0.
    const std::pair<TPageSetupField, const char16_t*> shown[] = {
        {pfPrintTopRow, u"2"},      {pfPrintLeftCol, u"3"},         {pfPrintRowCount, u"40"},     {pfPrintColCount, u"全部"},
        {pfTopTitleRow, u"1"},      {pfTopTitleRowCount, u"2"},     {pfBottomTitleRow, u"50"},    {pfBottomTitleRowCount, u"1"},
        {pfLeftTitleCol, u"1"},     {pfLeftTitleColCount, u"1"},    {pfRightTitleCol, u"9"},      {pfRightTitleColCount, u"2"},
        {pfZoom, u"85"},            {pfStartPage, u"4"},            {pfTopMargin, u"20.46"},      {pfLeftMargin, u"5"},
        {pfBottomMargin, u"12.7"},  {pfHeaderMargin, u"12.7"},      {pfPageRowCount, u"30"},      {pfPageColCount, u"自动"},
        {pfPaperWidth, u"210"},     {pfPaperHeight, u"297"},
    };
    for (const auto& [field, text] : shown) EXPECT_EQ(dialog.Texts[field], text) << int(field);
    EXPECT_FALSE(dialog.GetPrintAll());
    EXPECT_EQ(dialog.GetPaperIndex(), PaperIndexOf(u"psA4"));
    // A4 is a named size, so the width and height boxes are read-only.
    EXPECT_FALSE(dialog.PaperSizeEditable());
    EXPECT_FALSE(dialog.GetLandscape());
    EXPECT_TRUE(dialog.Checks[pcPrintGridLines]);
    EXPECT_TRUE(dialog.Checks[pcCenterHorzAlign]);
    EXPECT_FALSE(dialog.Checks[pcMonochrome]);
    EXPECT_EQ(dialog.ActivePage, ppPage);
}

// Each control stores into its value on OK; everything else keeps what it held.
TEST_F(PageSetupDialogTest, OkStoresEachField)
{
    struct Case {
        TPageSetupField Field;
        const char16_t* Typed;
        std::function<double(const TGdCustomPageSetup&)> Read;
        double Stored;
    };
    // Turns a pointer to a TGdPrintGridRange member into a reader of that member from any setup,
    // so the area cases share one shape with the other readers.
    const auto bounds = [](int TGdPrintGridRange::*value) {
        return [value](const TGdCustomPageSetup& s) { return double(s.GetPrintBounds().*value); };
    };
    // Some cases are not stored as typed. 9000 for zoom is stored as 500. 自动 or -3 for the page
    // column count are both stored as 0. 全部 for the column count is stored as -1.
    const Case cases[] = {
        {pfPrintTopRow, u"5", bounds(&TGdPrintGridRange::TopRow), 5},
        {pfPrintLeftCol, u"2", bounds(&TGdPrintGridRange::LeftCol), 2},
        {pfPrintRowCount, u"10", bounds(&TGdPrintGridRange::RowCount), 10},
        {pfPrintColCount, u"全部", bounds(&TGdPrintGridRange::ColCount), -1},
        {pfTopTitleRow, u"1", bounds(&TGdPrintGridRange::TopTitleRow), 1},
        {pfTopTitleRowCount, u"2", bounds(&TGdPrintGridRange::TopTitleRowCount), 2},
        {pfBottomTitleRow, u"7", bounds(&TGdPrintGridRange::BottomTitleRow), 7},
        {pfBottomTitleRowCount, u"3", bounds(&TGdPrintGridRange::BottomTitleRowCount), 3},
        {pfLeftTitleCol, u"4", bounds(&TGdPrintGridRange::LeftTitleCol), 4},
        {pfLeftTitleColCount, u"5", bounds(&TGdPrintGridRange::LeftTitleColCount), 5},
        {pfRightTitleCol, u"6", bounds(&TGdPrintGridRange::RightTitleCol), 6},
        {pfRightTitleColCount, u"8", bounds(&TGdPrintGridRange::RightTitleColCount), 8},
        {pfZoom, u"150", [](const TGdCustomPageSetup& s) { return double(s.GetZoom()); }, 150},
        {pfZoom, u"9000", [](const TGdCustomPageSetup& s) { return double(s.GetZoom()); }, 500},
        {pfStartPage, u"3", [](const TGdCustomPageSetup& s) { return double(s.GetStartPageNumber()); }, 3},
        {pfTopMargin, u"20.5", [](const TGdCustomPageSetup& s) { return s.GetMargins().GetTopMarginMM(); }, 20.5},
        {pfBottomMargin, u"0", [](const TGdCustomPageSetup& s) { return s.GetMargins().GetBottomMarginMM(); }, 0},
        {pfLeftMargin, u"7", [](const TGdCustomPageSetup& s) { return s.GetMargins().GetLeftMarginMM(); }, 7},
        {pfRightMargin, u"8.25", [](const TGdCustomPageSetup& s) { return s.GetMargins().GetRightMarginMM(); }, 8.25},
        {pfHeaderMargin, u"3", [](const TGdCustomPageSetup& s) { return s.GetMargins().GetHeaderMarginMM(); }, 3},
        {pfFooterMargin, u"4", [](const TGdCustomPageSetup& s) { return s.GetMargins().GetFooterMarginMM(); }, 4},
        {pfPageRowCount, u"25", [](const TGdCustomPageSetup& s) { return double(s.GetPageRowCount()); }, 25},
        {pfPageColCount, u"自动", [](const TGdCustomPageSetup& s) { return double(s.GetPageColCount()); }, 0},
        {pfPageColCount, u"-3", [](const TGdCustomPageSetup& s) { return double(s.GetPageColCount()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.Typed));
        // Resets the setup to a default one, so each case differs from the defaults only in its
        // one typed field.
        Setup.Assign(TVelaSheetPageSetup());
        TGdPageSetupDialog& dialog = Open();
        // Area fields are stored only while a given area prints, so print-all is switched off; the
        // last check confirms it stays off.
        dialog.SetPrintAll(false);
        dialog.Texts[c.Field] = c.Typed;
        ASSERT_TRUE(dialog.Ok());
        EXPECT_DOUBLE_EQ(c.Read(Setup), c.Stored);
        // None of these texts raises a prompt: each one is either valid or mapped silently to a
        // stored value.
        EXPECT_TRUE(Prompts.Records().empty());
        EXPECT_FALSE(Setup.GetPrintBounds().IsPrintAll);
    }
}

TEST_F(PageSetupDialogTest, OkStoresTheChecksPaperAndStartPage)
{
    TGdPageSetupDialog& dialog = Open();
    // Turns every check box on, so each getter read below must return true.
    dialog.Checks.fill(true);
    dialog.SelectPaper(PaperIndexOf(u"psLetter"));
    dialog.SetLandscape(true);
    dialog.Texts[pfStartPage] = u"5";
    ASSERT_TRUE(dialog.Ok());
    EXPECT_TRUE(Setup.GetIsPrintGridBorders() && Setup.GetIsFitGridToPageWidth() && Setup.GetIsExtendGridToPageHeidht());
    EXPECT_TRUE(Setup.GetPrint3DControls() && Setup.GetPrintHiddenCells() && Setup.GetPrintBackgroundImage());
    EXPECT_TRUE(Setup.GetMonochrome() && Setup.GetCenterVertAlign() && Setup.GetIsAutoPageHeight());
    EXPECT_EQ(Setup.GetPaperSize(), PaperSizeLetter);
    EXPECT_EQ(Setup.GetOrientation(), TGdPrinterOrientation::poLandscape);
    EXPECT_EQ(Setup.GetStartPageNumber(), 5);
    EXPECT_TRUE(Setup.GetUseStartPageNumber());

    // A fresh dialog over what was just stored. Start page 1 clears the use-start-page flag, while
    // 5 above set it.
    Open().Texts[pfStartPage] = u"1";
    ASSERT_TRUE(Dialog->Ok());
    EXPECT_FALSE(Setup.GetUseStartPageNumber()) << "page 1 is the plain numbering";
}

TEST_F(PageSetupDialogTest, AllLinesStandsForMinusOneAndAnEmptyCount)
{
    TGdPageSetupDialog& dialog = Open();
    EXPECT_EQ(dialog.Texts[pfPrintRowCount], u"全部");
    // Each pair is the text typed and the text then shown. Empty and -1 become 全部, a lone minus
    // stays so a negative can still be typed, and 12 stays. FieldEdited is true exactly when the
    // text was rewritten.
    const std::pair<const char16_t*, const char16_t*> edits[] = {{u"", u"全部"}, {u"-1", u"全部"}, {u"-", u"-"}, {u"12", u"12"}};
    for (const auto& [typed, shown] : edits) {
        dialog.Texts[pfPrintRowCount] = typed;
        EXPECT_EQ(dialog.FieldEdited(pfPrintRowCount), WideString(typed) != shown);
        EXPECT_EQ(dialog.Texts[pfPrintRowCount], shown);
    }
    // The top row has no word for an empty value, so empty text is left alone and not reported as
    // edited.
    dialog.Texts[pfPrintTopRow] = u"";
    EXPECT_FALSE(dialog.FieldEdited(pfPrintTopRow));
    EXPECT_EQ(dialog.Texts[pfPrintTopRow], u"");
    dialog.Texts[pfPrintRowCount] = u"全部";
    ASSERT_TRUE(dialog.Ok()) << "the area is not checked while the whole sheet prints";
    EXPECT_EQ(Setup.GetPrintBounds().RowCount, -1);
    EXPECT_EQ(Setup.GetPrintBounds().TopRow, 1) << "an unreadable field of the area keeps its value";
}

TEST_F(PageSetupDialogTest, AutomaticStandsForNoFixedCount)
{
    TGdPageSetupDialog& dialog = Open();
    EXPECT_EQ(dialog.Texts[pfPageRowCount], u"自动");
    // Entering the field empties 自动, so the user types into a blank box.
    dialog.EnterPageCount(pfPageRowCount);
    EXPECT_EQ(dialog.Texts[pfPageRowCount], u"");
    // On leaving, anything but a positive number (empty, 0, a negative or letters) turns back into
    // 自动, and 3 stays as typed.
    const std::pair<const char16_t*, const char16_t*> leaving[] = {{u"", u"自动"}, {u"0", u"自动"}, {u"-2", u"自动"}, {u"x", u"自动"}, {u"3", u"3"}};
    for (const auto& [typed, shown] : leaving) {
        dialog.Texts[pfPageRowCount] = typed;
        dialog.LeavePageCount(pfPageRowCount);
        EXPECT_EQ(dialog.Texts[pfPageRowCount], shown);
    }
    dialog.EnterPageCount(pfPageRowCount);
    // Entering a field that holds a number leaves the number in place.
    EXPECT_EQ(dialog.Texts[pfPageRowCount], u"3") << "only 自动 is emptied";
    dialog.Texts[pfPageRowCount] = u"自动";
    ASSERT_TRUE(dialog.Ok());
    // 自动 is stored as a page row count of 0.
    EXPECT_EQ(Setup.GetPageRowCount(), 0);
}

TEST_F(PageSetupDialogTest, PaperSizes)
{
    Setup.SetPaperSize(PaperSizeUser);
    Setup.SetPaperWidthMM(100);
    Setup.SetPaperHeightMM(150);
    TGdPageSetupDialog& dialog = Open();
    // A stored user size selects index 0. The name list has 70 entries and ends with psUser.
    EXPECT_EQ(dialog.GetPaperIndex(), 0);
    EXPECT_EQ(TGdPageSetupDialog::PaperNames()[0], u"自定义大小");
    EXPECT_EQ(TGdPageSetupDialog::PaperNames().size(), 70u);
    EXPECT_EQ(TGdPageSetupDialog::PaperNames().back(), u"psUser");
    EXPECT_TRUE(dialog.PaperSizeEditable());
    EXPECT_EQ(dialog.Texts[pfPaperWidth], u"100");
    EXPECT_EQ(dialog.Texts[pfPaperHeight], u"150");

    // Landscape swaps the shown sides, so the 100 x 150 custom size shows 150 wide.
    dialog.SetLandscape(true);
    EXPECT_EQ(dialog.Texts[pfPaperWidth], u"150");
    // Picking A4 while in landscape shows 297 x 210, the A4 sides swapped, with the boxes
    // read-only.
    dialog.SelectPaper(PaperIndexOf(u"psA4"));
    EXPECT_FALSE(dialog.PaperSizeEditable());
    EXPECT_EQ(dialog.Texts[pfPaperWidth], u"297");
    EXPECT_EQ(dialog.Texts[pfPaperHeight], u"210");
    dialog.SetLandscape(false);
    EXPECT_EQ(dialog.Texts[pfPaperWidth], u"210");

    // A name without a paper of its own size ("psUser") is edited as one; a reserved code shows
    // no size of its own.
    dialog.SelectPaper(PaperIndexOf(u"psUser"));
    EXPECT_TRUE(dialog.PaperSizeEditable());
    dialog.Texts[pfPaperWidth] = u"120.5";
    dialog.Texts[pfPaperHeight] = u"80";
    // Portrait is set again above, so the typed 120.5 x 80 is stored as width and height without a
    // swap.
    ASSERT_TRUE(dialog.Ok());
    EXPECT_EQ(Setup.GetPaperSize(), PaperSizeUser);
    EXPECT_DOUBLE_EQ(Setup.GetPaperWidthMM(), 120.5);
    EXPECT_DOUBLE_EQ(Setup.GetPaperHeightMM(), 80);
}

// A paper of its own size stored in landscape shows as stored; repeated OKs keep it.
TEST_F(PageSetupDialogTest, CustomPaperInLandscapeStaysAsStored)
{
    Setup.SetPaperSize(PaperSizeUser);
    Setup.SetPaperWidthMM(100);
    Setup.SetPaperHeightMM(150);
    Setup.SetOrientation(TGdPrinterOrientation::poLandscape);
    // The second round opens over what the first OK stored, so a swap either on load or on store
    // would show 150 as the width.
    for (int i = 0; i < 2; ++i) {
        TGdPageSetupDialog& dialog = Open();
        EXPECT_TRUE(dialog.GetLandscape());
        EXPECT_EQ(dialog.Texts[pfPaperWidth], u"100");
        EXPECT_EQ(dialog.Texts[pfPaperHeight], u"150");
        ASSERT_TRUE(dialog.Ok());
        EXPECT_DOUBLE_EQ(Setup.GetPaperWidthMM(), 100);
        EXPECT_DOUBLE_EQ(Setup.GetPaperHeightMM(), 150);
        EXPECT_EQ(Setup.GetOrientation(), TGdPrinterOrientation::poLandscape);
    }
}

TEST_F(PageSetupDialogTest, LoadingASetupGivesItBackUnchanged)
{
    // Print-all off, paper code 8, landscape, a header cell and a report title. Opening and
    // pressing OK with no edits must store each of them back as it was.
    Setup.GetPrintBounds() = {false, 3, 2, 10, 4, 1, 1, 0, 0, 1, 1, 0, 0};
    Setup.SetZoom(70);
    Setup.GetMargins().SetFooterMarginMM(9.25);
    Setup.SetPaperSize(8);
    Setup.SetOrientation(TGdPrinterOrientation::poLandscape);
    Setup.SetCenterHorzAlign(false);
    Setup.SetPageColCount(3);
    TGdPageColontitle& header = Setup.GetPageHeader().Add();
    header.SetCaption(u"第&[Page]页");
    header.SetCol(1);
    header.SetHorzAlign(TGdGridHorzAlign::haRight);
    header.SetHeight(24);
    TGdReportTitle& title = Setup.GetReportTitles().Add();
    title.SetCaption(u"月报");
    title.SetAlign(TGdGridHorzAlign::haLeft);
    title.SetHeight(40);

    ASSERT_TRUE(Open().Ok());
    EXPECT_EQ(Setup.GetPrintBounds(), (TGdPrintGridRange{false, 3, 2, 10, 4, 1, 1, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(Setup.GetZoom(), 70);
    EXPECT_DOUBLE_EQ(Setup.GetMargins().GetFooterMarginMM(), 9.25);
    EXPECT_EQ(Setup.GetPaperSize(), 8);
    EXPECT_EQ(Setup.GetOrientation(), TGdPrinterOrientation::poLandscape);
    EXPECT_FALSE(Setup.GetCenterHorzAlign());
    EXPECT_EQ(Setup.GetPageColCount(), 3);
    ASSERT_EQ(Setup.GetPageHeader().GetCount(), 1);
    const TGdPageColontitle& item = Setup.GetPageHeader().GetItem(0);
    EXPECT_EQ(item.GetCaption(), u"第&[Page]页");
    EXPECT_EQ(item.GetCol(), 1);
    // SetRow was never called on the header cell, and it comes back at row 0.
    EXPECT_EQ(item.GetRow(), 0);
    EXPECT_EQ(item.GetHorzAlign(), TGdGridHorzAlign::haRight);
    EXPECT_EQ(item.GetHeight(), 24);
    ASSERT_EQ(Setup.GetReportTitles().GetCount(), 1);
    EXPECT_EQ(Setup.GetReportTitles().GetItem(0).GetCaption(), u"月报");
    EXPECT_EQ(Setup.GetReportTitles().GetItem(0).GetAlign(), TGdGridHorzAlign::haLeft);
    EXPECT_EQ(Setup.GetReportTitles().GetItem(0).GetHeight(), 40);
}

TEST_F(PageSetupDialogTest, HeaderCellsStoreTheirPositionFromZero)
{
    TGdPageSetupDialog& dialog = Open();
    TVelaDataGrid& header = dialog.TitleGrids().Header();
    // Grid cell (3, 2) is column 3, row 2, counting from one. It is stored as column 2, row 1,
    // counting from zero.
    header.Cells(3, 2).SetText(u"右下");
    ASSERT_TRUE(dialog.Ok());
    ASSERT_EQ(Setup.GetPageHeader().GetCount(), 1);
    EXPECT_EQ(Setup.GetPageHeader().GetItem(0).GetCol(), 2);
    EXPECT_EQ(Setup.GetPageHeader().GetItem(0).GetRow(), 1);
    // The footer grid was left empty, so no footer cell is stored.
    EXPECT_EQ(Setup.GetPageFooter().GetCount(), 0);
}

// Cells read from a file at positions no grid holds are left out when the dialog opens, and are
// gone after OK.
TEST_F(PageSetupDialogTest, HeaderCellsAtImpossiblePositionsAreSkipped)
{
    // Negative positions and very large ones are dropped when the dialog loads. Only (2, 4) fits,
    // so one cell survives OK.
    const std::pair<int, int> positions[] = {{-1, 0}, {0, -5}, {20000, 0}, {0, 2000000}, {2, 4}};
    for (const auto& [col, row] : positions) {
        TGdPageColontitle& item = Setup.GetPageFooter().Add();
        item.SetCol(col);
        item.SetRow(row);
        item.SetCaption(u"x");
    }
    TGdPageSetupDialog& dialog = Open();
    EXPECT_EQ(dialog.TitleGrids().Footer().GetColCount(), 4);
    EXPECT_EQ(dialog.TitleGrids().Footer().GetRowCount(), 6) << "grown to hold the cell at (2, 4)";
    ASSERT_TRUE(dialog.Ok());
    ASSERT_EQ(Setup.GetPageFooter().GetCount(), 1);
    // The kept cell keeps its zero-based row 4 through the load and store.
    EXPECT_EQ(Setup.GetPageFooter().GetItem(0).GetRow(), 4);
}

TEST_F(PageSetupDialogTest, DeletingAMiddleTitleLeavesTheOthersInOrder)
{
    for (const char16_t* caption : {u"一", u"二", u"三"}) Setup.GetReportTitles().Add().SetCaption(caption);
    TGdPageSetupDialog& dialog = Open();
    // Titles sit one per row in column 1, from row 1. Clearing row 2 empties the second title, and
    // OK drops it instead of storing a blank.
    dialog.TitleGrids().Titles().Cells(1, 2).SetText(u"");
    ASSERT_TRUE(dialog.Ok());
    ASSERT_EQ(Setup.GetReportTitles().GetCount(), 2);
    EXPECT_EQ(Setup.GetReportTitles().GetItem(0).GetCaption(), u"一");
    EXPECT_EQ(Setup.GetReportTitles().GetItem(1).GetCaption(), u"三");
}

TEST_F(PageSetupDialogTest, FieldButtonsAppendToTheCurrentCell)
{
    TGdPageSetupDialog& dialog = Open();
    TGdPageSetupTitleGrids& grids = dialog.TitleGrids();
    // Before any grid has been focused, InsertField has no target and the header stays empty.
    grids.InsertField(PageNumberField);
    EXPECT_EQ(grids.Header().FindCell(1, 1), nullptr) << "no grid is active before the page shows";
    // Showing the header and footer page makes the header the active grid.
    dialog.ShowPage(ppHeaderFooter);
    EXPECT_EQ(grids.GetActiveTitleGrid(), &grids.Header());
    grids.InsertField(PageNumberField);
    grids.InsertField(PageNumberField);
    // Each PageNumberField insert appends 第&[Page]页 to whatever the current cell already holds.
    EXPECT_EQ(grids.Header().Cells(1, 1).GetText(), u"第&[Page]页第&[Page]页");

    grids.TitleGridFocused(grids.Titles());
    EXPECT_EQ(grids.GetActiveTitleGrid(), &grids.Header()) << "the title grid has buttons of its own";
    grids.TitleGridFocused(grids.Footer());
    // Moves the footer's current cell to column 2, row 1; the four fields are then appended there
    // in order.
    grids.Footer().GetSelection().SetCurrent({2, 1});
    for (const char16_t* field : {PageCountField, DateField, TimeField, ReportNameField}) grids.InsertField(field);
    EXPECT_EQ(grids.Footer().Cells(2, 1).GetText(), u"共&[Pages]页&[Date]&[Time]&[ReportName]");
}

// While the cell's editor is open the field goes in at its caret, and the clipboard is not used.
TEST_F(PageSetupDialogTest, FieldButtonsTypeIntoTheOpenEditor)
{
    TGdPageSetupDialog& dialog = Open();
    TGdPageSetupTitleGrids& grids = dialog.TitleGrids();
    // A fake host gives the header grid a 300 x 100 window so its in-place editor can open.
    TGdFakeWindowHost host(grids.Header(), {300, 100});
    grids.Header().Cells(1, 1).SetText(u"AB");
    grids.TitleGridFocused(grids.Header());
    grids.Header().ShowEditor();
    ASSERT_TRUE(grids.Header().IsEditing());
    IGdTextControl& edit = grids.Header().GetInplaceEditor().GetControl().Edit();
    // Sets the caret at position 1, between A and B, which is where the inserted field is
    // expected.
    edit.SetSelection(1, 0);
    grids.InsertField(DateField);
    EXPECT_EQ(grids.Header().GetEditorText(), u"A&[Date]B");
    // Closing the editor with acceptance writes the edited text into the cell.
    ASSERT_TRUE(grids.Header().HideEditor(true));
    EXPECT_EQ(grids.Header().Cells(1, 1).GetText(), u"A&[Date]B");
}

TEST_F(PageSetupDialogTest, AlignmentAndFontGoToTheSelection)
{
    TGdPageSetupDialog& dialog = Open();
    TVelaDataGrid& titles = dialog.TitleGrids().Titles();
    // Selects rows 1 to 3 of the first column of the titles grid, so alignment and font apply to
    // all three titles.
    titles.GetSelection().SelectRange(1, 1, 1, 3);
    TGdPageSetupTitleGrids::AlignSelection(titles, TGdGridHorzAlign::haRight);
    TGdFont font = titles.GetFont();
    font.SetSize(20);
    // The first font prompt answers with size 20, which is applied. The second is cancelled and
    // must leave size 20 in place.
    Prompts.Expect(std::optional<TGdFont>(font));
    TGdPageSetupTitleGrids::ChooseSelectionFont(titles, Prompts);
    Prompts.Expect(std::optional<TGdFont>());
    TGdPageSetupTitleGrids::ChooseSelectionFont(titles, Prompts);
    for (int row = 1; row <= 3; ++row) titles.Cells(1, row).SetText(u"t");
    ASSERT_TRUE(dialog.Ok());
    ASSERT_EQ(Setup.GetReportTitles().GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Setup.GetReportTitles().GetItem(i).GetAlign(), TGdGridHorzAlign::haRight);
        EXPECT_EQ(Setup.GetReportTitles().GetItem(i).GetFont().GetSize(), 20);
        EXPECT_EQ(Setup.GetReportTitles().GetItem(i).GetHeight(), 30);
    }
}

// The OK check in its order: each row is one field given a bad text while all before it are
// fine; the message names the default, which the field then holds.
TEST_F(PageSetupDialogTest, OkChecksEveryFieldInOrder)
{
    struct Case {
        TPageSetupPage Page;
        TPageSetupField Field;
        const char16_t* Typed;
        const char16_t* Message;
        const char16_t* Default;
        bool Passes;
    };
    // Empty text stops OK (Passes false) and marks the field as ErrorField. Text that cannot be
    // read or is out of range is replaced by the default with a message, and OK still goes on. 1.5
    // and 2.5 are rejected for integer fields, 1e3 for zoom, 0 and 9999 for the paper height, and
    // 0 for the start page.
    const Case cases[] = {
        {ppPage, pfPrintTopRow, u"", u"输入为空, 系统取默认值1!", u"1", false},
        {ppPage, pfPrintTopRow, u"1.5", u"输入为空, 系统取默认值1!", u"1", true},
        {ppPage, pfPrintRowCount, u"abc", u"输入为空, 系统取默认值-1!", u"全部", true},
        {ppPage, pfPrintLeftCol, u"-", u"输入为空, 系统取默认值1!", u"1", true},
        {ppPage, pfZoom, u"", u"缩放大小值为空,系统取默认值100", u"100", false},
        {ppPage, pfZoom, u"1e3", u"缩放大小值有错,系统取默认值100", u"100", true},
        {ppPage, pfTopTitleRow, u"", u"输入为空, 系统取默认值0!", u"0", false},
        {ppPage, pfRightTitleColCount, u"2.5", u"输入为空, 系统取默认值0!", u"0", true},
        {ppPrinter, pfPaperWidth, u"", u"输入为空, 系统取默认值220.00!", u"220", false},
        {ppPrinter, pfPaperHeight, u"0", u"输入为空, 系统取默认值220.00!", u"220", true},
        {ppPrinter, pfPaperHeight, u"9999", u"输入为空, 系统取默认值220.00!", u"220", true},
        {ppPage, pfStartPage, u"", u"输入为空, 系统取默认值1!", u"1", false},
        {ppPage, pfStartPage, u"0", u"输入为空, 系统取默认值1!", u"1", true},
        {ppMargins, pfTopMargin, u"abc", u"输入为空, 系统取默认值12.70!", u"12.7", true},
        {ppMargins, pfRightMargin, u"", u"输入为空, 系统取默认值12.70!", u"12.7", false},
        {ppMargins, pfHeaderMargin, u"1..2", u"输入为空, 系统取默认值12.70!", u"12.7", true},
        {ppMargins, pfFooterMargin, u"-3", u"输入为空, 系统取默认值12.70!", u"12.7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.Field)) + " " + WideToUtf8(c.Typed));
        Setup.Assign(TVelaSheetPageSetup());
        // A user paper size turns on the width and height checks, which A4 would skip.
        Setup.SetPaperSize(PaperSizeUser);
        // Fresh prompts, so each case sees only its own message.
        Prompts = TScriptedPrompts();
        TGdPageSetupDialog& dialog = Open();
        dialog.SetPrintAll(false);
        std::vector<TPageSetupField> shown;
        // Records each field the dialog brings into view after a failed check.
        dialog.OnShowField = [&](TPageSetupField field) { shown.push_back(field); };
        // Starting on the titles page shows that the check moves ActivePage to the page that holds
        // the bad field.
        dialog.ShowPage(ppReportTitles);
        dialog.Texts[c.Field] = c.Typed;
        // Zoom is 150 unless it is the field under test, so a stored 150 shows the values were
        // written.
        dialog.Texts[pfZoom] = c.Field == pfZoom ? c.Typed : u"150";

        EXPECT_EQ(dialog.Ok(), c.Passes);
        EXPECT_EQ(Messages(), std::vector<WideString>{c.Message});
        EXPECT_EQ(shown, std::vector<TPageSetupField>{c.Field});
        EXPECT_EQ(dialog.ActivePage, c.Page);
        EXPECT_EQ(dialog.Texts[c.Field], c.Default);
        EXPECT_EQ(Setup.GetZoom(), c.Passes && c.Field != pfZoom ? 150 : 100) << "stored only when all passed";
        if (!c.Passes) {
            EXPECT_EQ(dialog.ErrorField(), c.Field);
        }
    }
}

// The area is checked only for "指定区域", the paper size only for a paper of its own size.
TEST_F(PageSetupDialogTest, FieldsThatAreOffAreNotChecked)
{
    TGdPageSetupDialog& dialog = Open();
    // With print-all on and A4 selected, both empty fields are skipped: no message appears, the
    // top row keeps 1 and the paper stays A4.
    dialog.Texts[pfPrintTopRow] = u"";
    dialog.Texts[pfPaperWidth] = u"";
    ASSERT_TRUE(dialog.Ok());
    EXPECT_TRUE(Prompts.Records().empty());
    EXPECT_EQ(Setup.GetPrintBounds().TopRow, 1);
    EXPECT_EQ(Setup.GetPaperSize(), PaperSizeA4);
}

TEST_F(PageSetupDialogTest, TheSpins)
{
    struct Case {
        TPageSetupField Field;
        const char16_t* Before;
        bool Up;
        const char16_t* After;
    };
    // Margins step by 0.1 and stop at 0, and an unreadable or empty margin steps from 12. Zoom
    // steps by 5 within 10 to 500, so 12 down gives 10 and unreadable text steps from 100. Start
    // page steps by 1 and does not go below 1, and an empty start page spun up shows 1.
    const Case cases[] = {
        {pfTopMargin, u"12.7", true, u"12.8"},  {pfLeftMargin, u"0.05", false, u"0"}, {pfRightMargin, u"x", true, u"12.1"},
        {pfFooterMargin, u"", false, u"11.9"},  {pfZoom, u"100", true, u"105"},       {pfZoom, u"500", true, u"500"},
        {pfZoom, u"12", false, u"10"},          {pfZoom, u"abc", false, u"95"},       {pfStartPage, u"1", false, u"1"},
        {pfStartPage, u"", true, u"1"},         {pfStartPage, u"7", true, u"8"},
    };
    // One dialog serves all cases; each case sets its own starting text before spinning.
    TGdPageSetupDialog& dialog = Open();
    for (const Case& c : cases) {
        dialog.Texts[c.Field] = c.Before;
        dialog.Spin(c.Field, c.Up);
        EXPECT_EQ(dialog.Texts[c.Field], c.After) << int(c.Field) << " " << WideToUtf8(c.Before);
    }
}

TEST_F(PageSetupDialogTest, CancelStoresNothing)
{
    Setup.GetReportTitles().Add().SetCaption(u"标题");
    {
        TGdPageSetupDialog& dialog = Open();
        dialog.Texts[pfZoom] = u"200";
        dialog.Checks[pcMonochrome] = true;
        dialog.TitleGrids().Titles().Cells(1, 1).SetText(u"");
        dialog.SetLandscape(true);
        // Destroying the dialog without Ok is the cancel path. None of the edits above may reach
        // the setup.
        Dialog.reset();
    }
    EXPECT_EQ(Setup.GetZoom(), 100);
    EXPECT_FALSE(Setup.GetMonochrome());
    EXPECT_EQ(Setup.GetReportTitles().GetCount(), 1);
    EXPECT_EQ(Setup.GetOrientation(), TGdPrinterOrientation::poPortrait);
}

TEST_F(PageSetupDialogTest, PrintersAndTheirDetails)
{
    TGdPageSetupDialog& none = Open();
    EXPECT_TRUE(none.Printers().empty());
    EXPECT_EQ(none.GetPrinterIndex(), -1);
    EXPECT_FALSE(none.CanShowPrinterProperties());
    EXPECT_EQ(none.PrinterStatus(), u"");
    EXPECT_TRUE(none.Ok()) << "the dialog works without printers";

    // Each entry gives a name, port, driver, two empty values and a status. The ready and printing
    // statuses show as 准备就绪 and 正在打印.
    const std::vector<TGdPrinterInfo> printers = {{"Office", "usb://1", "hpcups", "", "", PrinterStatusReady},
                                                  {"PDF", "cups-pdf:/", "pdf", "", "", PrinterStatusPrinting}};
    // Naming PDF as the current printer selects index 1 and shows its details.
    TGdPageSetupDialog& dialog = Open(printers, "PDF");
    EXPECT_EQ(dialog.GetPrinterIndex(), 1);
    EXPECT_TRUE(dialog.CanShowPrinterProperties());
    EXPECT_EQ(dialog.PrinterStatus(), u"正在打印");
    EXPECT_EQ(dialog.PrinterDriver(), u"pdf");
    EXPECT_EQ(dialog.PrinterPort(), u"cups-pdf:/");
    dialog.SelectPrinter(0);
    EXPECT_EQ(dialog.PrinterStatus(), u"准备就绪");
    EXPECT_EQ(Open(printers, "gone").GetPrinterIndex(), 0) << "an unknown current printer shows the first";
}

TEST(PageSetupFields, KeysAndMillimetres)
{
    struct KeyCase {
        TPageSetupField Field;
        char16_t Key;
        bool Accepted;
    };
    // Margin and paper fields take digits and a point but no minus. The top row takes neither a
    // point nor a minus, while the print row count takes a minus so -1 can be typed. Backspace
    // passes for the start page, and letters are refused for counts.
    const KeyCase keys[] = {
        {pfTopMargin, u'5', true},     {pfTopMargin, u'.', true},     {pfTopMargin, u'-', false}, {pfPaperWidth, u'.', true},
        {pfPrintTopRow, u'.', false},  {pfPrintTopRow, u'-', false},  {pfStartPage, u'\b', true}, {pfPrintRowCount, u'-', true},
        {pfPrintColCount, u'a', false}, {pfTopTitleRow, u'9', true},
    };
    for (const KeyCase& c : keys) EXPECT_EQ(AcceptsPageSetupKey(KeysOfField(c.Field), c.Key), c.Accepted) << int(c.Field) << " " << char(c.Key);

    // Shows at most two decimals without trailing zeros: 0.005 rounds to 0.01, 20.456 to 20.46,
    // and -0.001 shows as 0.
    const std::pair<double, const char16_t*> shown[] = {{12.7, u"12.7"}, {100, u"100"}, {0.005, u"0.01"}, {20.456, u"20.46"}, {-0.001, u"0"}};
    for (const auto& [mm, text] : shown) EXPECT_EQ(FormatMillimetres(mm), text);
    // Reading accepts a leading or trailing point and a minus sign. It rejects empty text, a lone
    // point, two points, exponents and spaces, so -2 reads even though margin keys refuse a minus.
    const std::pair<const char16_t*, std::optional<double>> read[] = {
        {u"12.7", 12.7}, {u".5", 0.5}, {u"3.", 3.0}, {u"", std::nullopt}, {u".", std::nullopt}, {u"1.2.3", std::nullopt},
        {u"1e3", std::nullopt}, {u" 1", std::nullopt}, {u"-2", -2.0}};
    for (const auto& [text, value] : read) EXPECT_EQ(ReadMillimetres(text), value) << WideToUtf8(text);
}

} // namespace
