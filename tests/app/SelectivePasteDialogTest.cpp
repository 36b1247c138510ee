/*
 * Tests the selective-paste dialog on a memory clipboard and a counting set of clipboard forms.
 * They cover the lines it lists for another program's data, for a copy waiting in the grid and for
 * a cut, and what each choice pastes. They also cover what happens when the clipboard changes
 * under an open dialog, and how the run helper pastes only when the views answer OK.
 */
#include "app/SelectivePasteDialog.h"
#include "app/VelaDialogViews.h"
#include "support/ClipSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view Text) { return {Text.begin(), Text.end()}; }

std::vector<WideString> Captions(const TGdSelectivePasteDailog& Dialog)
{
    std::vector<WideString> captions;
    for (const TGdPasteChoice& choice : Dialog.Choices()) captions.push_back(choice.Caption);
    return captions;
}

class SelectivePasteDialog : public testing::Test {
protected:
    TGdMemoryClipboard Clipboard;
    TCountingForms Forms;
    // Clipboard and Forms are declared first so they are built before the sheet that is handed
    // them.
    TClipSheet Sheet{Clipboard, Forms};
    TGdCustomGrid& Grid = Sheet.Grid;
};

// Another program's clipboard: only the named forms the sheets read are listed.
TEST_F(SelectivePasteDialog, ListsTheNamedFormsThatSheetsRead)
{
    struct TCase {
        std::string Name;
        TGdMemoryClipboard::TForms Forms;
        std::vector<WideString> Lines;
    };
    const std::vector<TCase> cases{
        {"a spreadsheet's copy",
         {{"Private", Bytes("p")}, {"BIFF8", Bytes("b")}, {"UnicodeText", Bytes("t\0")}, {"Bitmap", Bytes("i")}},
         {u"BIFF8"}},
        {"an editor's text", {{"UnicodeText", Bytes("t\0")}, {"Text", Bytes("t")}}, {}},
        {"nothing", {}, {}},
    };
    for (const TCase& c : cases) {
        Clipboard.SetForeignData(c.Forms);
        // Ranges are given as left column, top row, right column, bottom row, so {3, 3, 3, 3} is
        // the single cell C3.
        TGdSelectivePasteDailog dialog(Grid, {3, 3, 3, 3});
        EXPECT_EQ(dialog.Caption(), u"选择性粘贴");
        EXPECT_EQ(Captions(dialog), c.Lines) << c.Name;
        // An empty list leaves no line chosen, so ItemIndex is -1 rather than 0.
        EXPECT_EQ(dialog.ItemIndex, c.Lines.empty() ? -1 : 0) << c.Name;
        EXPECT_EQ(dialog.Source(), u"") << c.Name;
        EXPECT_FALSE(dialog.CanTranspose()) << c.Name;
        dialog.Paste();
    }
    // The two cases with no lines also call Paste, and the count of one shows those calls paste
    // nothing.
    EXPECT_EQ(Forms.Pastes, 1) << "only the line there was is pasted";
    EXPECT_EQ(Forms.LastFormat, "BIFF8");
}

TEST_F(SelectivePasteDialog, AWaitingCopyOffersItsModesAndTranspose)
{
    Sheet.Enter(u"A1", u"2");
    Sheet.Enter(u"B1", u"=A1*3");
    Sheet.At(u"B1").ChangeStyle([](TGdGridStyle& style) { style.SetBgColor(0x0000FF); });
    Grid.DoCopy({1, 1, 2, 1});
    // D3 is the target; the copy A1:B1 holds the plain 2 and the formula =A1*3, which gives 6.
    TGdSelectivePasteDailog dialog(Grid, {4, 3, 4, 3});
    EXPECT_EQ(Captions(dialog), (std::vector<WideString>{u"全部", u"公式", u"数值", u"格式"})) << "the copy's own forms are private";
    EXPECT_EQ(dialog.Source(), u"A1:B1");
    EXPECT_TRUE(dialog.CanTranspose());
    for (const TGdPasteChoice& choice : dialog.Choices()) EXPECT_FALSE(choice.Result.empty()) << WideToUtf8(choice.Caption);

    dialog.ItemIndex = 2; // 数值
    dialog.Transpose = true;
    EXPECT_NE(dialog.ResultText(), dialog.Choices()[2].Result) << "the result says the copy is turned";
    // Turned, the row A1:B1 lands as a column: 2 in D3 and 6 in D4, as bare values without B1's
    // formula or background, and the paste is a single undo step.
    ExpectUndoRedoRoundTrip(Sheet, [&] { dialog.Paste(); }, "results turned");
    EXPECT_EQ(Sheet.Text(u"D3"), u"2");
    EXPECT_EQ(Sheet.Text(u"D4"), u"6");
    EXPECT_FALSE(Sheet.At(u"D4").IsFormula());
    EXPECT_NE(Sheet.At(u"D4").GetStyle().GetBgColor(), 0x0000FFu);
    EXPECT_EQ(Sheet.History.ListUndo().size(), 1u);
}

TEST_F(SelectivePasteDialog, ACutOffersOnlyItsWholeMove)
{
    Sheet.At(u"A1").SetAsWideString(u"cut");
    Grid.DoCut({1, 1, 1, 1});
    TGdSelectivePasteDailog dialog(Grid, {2, 2, 2, 2});
    EXPECT_EQ(Captions(dialog), std::vector<WideString>{u"全部"});
    EXPECT_FALSE(dialog.CanTranspose());
    // Transpose is set although it is not offered, and the cut still moves A1's text to B2
    // unturned.
    dialog.Transpose = true;
    dialog.Paste();
    EXPECT_EQ(Sheet.Text(u"B2"), u"cut");
    EXPECT_EQ(Sheet.Text(u"A1"), u"");
}

// Another program may take the clipboard while the dialog is open: the copy's lines then change
// nothing.
TEST_F(SelectivePasteDialog, ACopyGoneBeforeOkPastesNothing)
{
    Sheet.Name({1, 1, 2, 2});
    Grid.DoCopy({1, 1, 2, 2});
    TGdSelectivePasteDailog dialog(Grid, {4, 4, 4, 4});
    dialog.ItemIndex = 1;
    // Foreign text replaces the grid's copy after the dialog was built but before Paste.
    Clipboard.SetForeignText(u"other");
    const std::vector<std::string> before = GridState(Grid);
    dialog.Paste();
    EXPECT_EQ(GridState(Grid), before);
    EXPECT_EQ(Forms.Pastes, 0);
}

// Stub views in which only the selective-paste dialog does anything, its answer coming from
// Answer, which must be set before that dialog runs.
struct TAnsweringViews final : IVelaDialogViews {
    void ShowFindReplace(TFindReplaceDlg&) override {}
    void ShowLocate(TLocateCellDlg&) override {}
    bool RunInsertRowCol(TGdInsertRowColDialog&) override { return false; }
    bool RunSheetSettings(TSheetSettingView&) override { return false; }
    bool RunCellFormat(TGdGridStyleDialog&) override { return false; }
    bool RunSelectivePaste(TGdSelectivePasteDailog& Dialog) override { return Answer(Dialog); }
    std::function<bool(TGdSelectivePasteDailog&)> Answer;
};

TEST_F(SelectivePasteDialog, RunPastesTheChoiceIntoTheSelectionOnOk)
{
    Sheet.At(u"A1").SetAsWideString(u"x");
    Grid.DoCopy({1, 1, 1, 1});
    Grid.GetSelection().SelectRange(3, 2, 4, 5);
    TAnsweringViews views;
    views.Answer = [](TGdSelectivePasteDailog& dialog) {
        dialog.ItemIndex = 0;
        return false;
    };
    // The answer picks the first line but returns false, so C2, the selection's top-left cell,
    // stays empty; the second run answers true and pastes the copied x there.
    RunSelectivePaste(views, Grid);
    EXPECT_EQ(Sheet.Text(u"C2"), u"");
    views.Answer = [](TGdSelectivePasteDailog&) { return true; };
    RunSelectivePaste(views, Grid);
    EXPECT_EQ(Sheet.Text(u"C2"), u"x");
}

} // namespace
