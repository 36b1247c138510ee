/*
 * Drives the cell format dialog against a shown form's sheet through the DialogsTest fixture. It
 * checks which pages are offered, that pages load when first shown and write only if shown, what
 * each page reads and writes, and which inputs are refused. A refused OK returns the dialog to the
 * failing page, reports an error and writes nothing. OkAndUndo checks that a good OK adds exactly
 * one undo step captioned 设置单元格格式 and that one Undo restores the sheet's recorded state.
 */
#include "DialogsFixture.h"

#include "app/GdGridStyleDialog.h"
#include "cells/GdCellTypeManager.h"
#include "cells/GdCheckBoxCell.h"
#include "cells/GdDataGrid.h"
#include "cells/GdSpinCells.h"
#include "platform/TextCodec.h"
#include "support/GridState.h"
#include "support/TestSheet.h"

namespace {

// The class name registered for a cell type, compared with the class a cell carries of its own.
std::string TypeClassName(TGdCellType Type) { return TGdCellTypeManager::ClassOfType(Type).Name; }

class GridStyleDialogTest : public DialogsTest {
protected:
    GridStyleDialogTest()
    {
        Form.Show({});
        Sheet().SetColCount(12);
        Sheet().SetRowCount(40);
    }
    // The font list is fixed to three names, so NameIndex 0 below is Arial; activating the page
    // after construction is what loads it.
    std::unique_ptr<TGdGridStyleDialog> Open(int Page)
    {
        auto dialog = std::make_unique<TGdGridStyleDialog>(Prompts, Sheet(), Page);
        dialog->Font.SetFontNames({u"Arial", u"宋体", u"黑体"});
        dialog->ActivatePage(Page);
        return dialog;
    }
    TFontStyles StylesOf(std::u16string_view Name) { return Cell(Name).GetFont().GetStyle(); }
    void SetStyles(std::u16string_view Name, TFontStyles Styles)
    {
        TGdFont font = Cell(Name).GetFont();
        font.SetStyle(Styles);
        Cell(Name).SetFont(font);
    }
    // OK, checked, then one Undo gives back the sheet as it was before.
    void OkAndUndo(TGdGridStyleDialog& Dialog, const std::function<void()>& Check)
    {
        const std::vector<std::string> before = GridState(Sheet());
        // The step count is taken before OK so the check demands exactly one new step, and the
        // newest step is at the front of UndoList.
        const std::size_t steps = Form.UndoList().size();
        ASSERT_TRUE(Dialog.Ok());
        Check();
        ASSERT_EQ(Form.UndoList().size(), steps + 1);
        EXPECT_EQ(Form.UndoList().front(), u"设置单元格格式");
        Form.Run("actUndo");
        EXPECT_EQ(GridState(Sheet()), before);
    }
};

TEST_F(GridStyleDialogTest, OtherPageOnlyForOneCellOrOneMerge)
{
    // The Other page is offered for one cell or for a selection merged into one; otherwise a
    // dialog asked for spOther opens on spNumber.
    const struct {
        std::vector<std::u16string> Ranges;
        bool Merge;
        bool HasOther;
    } cases[] = {
        {{u"B2"}, false, true},
        {{u"B2:C3"}, false, false},
        {{u"B2:C3"}, true, true},
        {{u"B2", u"D4"}, false, false},
    };
    for (const auto& c : cases) {
        Select(c.Ranges);
        if (c.Merge) Sheet().GetSelection().Merge();
        TGdGridStyleDialog dialog(Prompts, Sheet(), spOther);
        EXPECT_EQ(dialog.HasOtherPage(), c.HasOther) << WideToUtf8(c.Ranges[0]);
        EXPECT_EQ(dialog.ActivePage(), c.HasOther ? spOther : spNumber);
        // Splitting again gives the next case an unmerged sheet.
        if (c.Merge) Sheet().GetSelection().Split();
    }
}

TEST_F(GridStyleDialogTest, PagesLoadOnFirstShowAndApplyOnlyWhenShown)
{
    Select({u"A1"});
    auto dialog = Open(spFont);
    EXPECT_TRUE(dialog->IsLoaded(spFont));
    EXPECT_FALSE(dialog->IsLoaded(spNumber));
    dialog->Protection.Locked.Click(); // a page never shown writes nothing
    // Shape 1 is bold, the only change OK applies here.
    dialog->Font.ClickShape(1);
    OkAndUndo(*dialog, [&] {
        EXPECT_TRUE(StylesOf(u"A1").Contains(fsBold));
        EXPECT_FALSE(Cell(u"A1").GetStyle().Locked());
    });
}

TEST_F(GridStyleDialogTest, FontShapeSetsOnlyBoldAndItalicOnEachCell)
{
    SetStyles(u"A1", TFontStyles{fsBold, fsUnderline});
    SetStyles(u"A2", TFontStyles{});
    Select({u"A1:A2"});
    auto dialog = Open(spFont);
    // A1 is bold and underlined while A2 is plain, so shape and underline read as unknown; neither
    // has strike-out, so that box is plainly unchecked.
    EXPECT_EQ(dialog->Font.ShapeIndex(), std::nullopt);
    EXPECT_EQ(dialog->Font.Underline(), std::nullopt);
    EXPECT_EQ(dialog->Font.StrikeOut.State, TGdCheckState::Unchecked);
    dialog->Font.ClickShape(2); // 倾斜
    // Italic replaces bold on A1, and its underline, untouched in the dialog, stays.
    OkAndUndo(*dialog, [&] {
        EXPECT_EQ(StylesOf(u"A1"), (TFontStyles{fsItalic, fsUnderline}));
        EXPECT_EQ(StylesOf(u"A2"), TFontStyles{fsItalic});
    });
}

TEST_F(GridStyleDialogTest, FontReadsCommonValuesWithoutMakingCells)
{
    Select({u"A1:B2"});
    const std::size_t stored = Sheet().GetCellStore().CellCount();
    auto dialog = Open(spFont);
    // Common values for positions without cells come from the sheet's font, and reading them
    // creates no cells.
    EXPECT_EQ(Sheet().GetCellStore().CellCount(), stored);
    EXPECT_EQ(dialog->Font.NameText(), Utf8ToWide(Sheet().GetFont().GetName()));
    EXPECT_EQ(dialog->Font.ShapeIndex(), 0);
    EXPECT_EQ(dialog->Font.Underline(), 0);
    EXPECT_EQ(dialog->Font.SizeText(), Utf8ToWide(std::to_string(Sheet().GetFont().GetSize())));
}

TEST_F(GridStyleDialogTest, FontSizeOutsideOneTo409IsRefusedOnItsPage)
{
    Select({u"A1"});
    // 0 and 410 lie outside 1 to 409, 12.5 is not whole, and abc and the empty text are no
    // numbers. Each is refused from the number page, and the dialog goes back to the font page
    // without an undo step.
    for (const char16_t* text : {u"0", u"410", u"12.5", u"abc", u""}) {
        auto dialog = Open(spFont);
        dialog->ActivatePage(spNumber);
        dialog->Font.TypeSize(text);
        const std::size_t steps = Form.UndoList().size();
        EXPECT_FALSE(dialog->Ok()) << WideToUtf8(text);
        EXPECT_EQ(dialog->ErrorPage(), spFont);
        EXPECT_EQ(dialog->ActivePage(), spFont);
        EXPECT_EQ(Errors().back(), FontSizeRangeMessage);
        EXPECT_EQ(Form.UndoList().size(), steps);
    }
    auto dialog = Open(spFont);
    // 409 is the top of the range and is stored.
    dialog->Font.TypeSize(u"409");
    ASSERT_TRUE(dialog->Ok());
    EXPECT_EQ(Cell(u"A1").GetFont().GetSize(), 409);
}

TEST_F(GridStyleDialogTest, FontNameOutsideTheListIsNotApplied)
{
    Select({u"A1"});
    auto dialog = Open(spFont);
    const std::string before = Cell(u"A1").GetFont().GetName();
    dialog->Font.TypeName(u"No Such Font");
    EXPECT_EQ(dialog->Font.NameIndex(), std::nullopt);
    // Neither the unknown name nor the typed shape text is written after OK.
    dialog->Font.TypeShape(u"粗体");
    ASSERT_TRUE(dialog->Ok());
    EXPECT_EQ(Cell(u"A1").GetFont().GetName(), before);
    EXPECT_TRUE(StylesOf(u"A1").Empty());

    dialog = Open(spFont);
    dialog->Font.TypeName(u"arial"); // the list's spelling is what is stored
    EXPECT_EQ(dialog->Font.NameIndex(), 0);
    ASSERT_TRUE(dialog->Ok());
    EXPECT_EQ(Cell(u"A1").GetFont().GetName(), "Arial");
}

TEST_F(GridStyleDialogTest, AutoFontColourIsTheWindowTextColour)
{
    Select({u"A1"});
    auto dialog = Open(spFont);
    // Choosing clNone, the automatic colour, previews and stores clWindowText.
    dialog->Font.ChooseColor(clNone);
    EXPECT_EQ(dialog->Font.PreviewFont().GetColor(), clWindowText);
    ASSERT_TRUE(dialog->Ok());
    EXPECT_EQ(Cell(u"A1").GetFont().GetColor(), clWindowText);
}

TEST_F(GridStyleDialogTest, StrikeOutAndUnderlineOnlyWhereTheUserChangedThem)
{
    SetStyles(u"A1", TFontStyles{fsStrikeOut});
    Select({u"A1:A2"});
    auto dialog = Open(spFont);
    // Only A1 has strike-out, so the box starts grey.
    EXPECT_EQ(dialog->Font.StrikeOut.State, TGdCheckState::Grey);
    // Changing only the underline leaves each cell's strike-out as it was: A1 keeps it and A2 does
    // not gain it.
    dialog->Font.SelectUnderline(1);
    OkAndUndo(*dialog, [&] {
        EXPECT_EQ(StylesOf(u"A1"), (TFontStyles{fsStrikeOut, fsUnderline}));
        EXPECT_EQ(StylesOf(u"A2"), TFontStyles{fsUnderline});
    });
    dialog = Open(spFont);
    dialog->Font.ClickStrikeOut(); // grey becomes checked
    ASSERT_TRUE(dialog->Ok());
    EXPECT_TRUE(StylesOf(u"A2").Contains(fsStrikeOut));
}

TEST_F(GridStyleDialogTest, FontListHoldsMappedNamesOnceSorted)
{
    // Empty names go, names differing only in case are kept once in their first spelling, and the
    // result is in code-unit order, which puts Noto Sans before arial.
    EXPECT_EQ(FontNameList({u"Noto Sans", u"arial", u"", u"Arial"}, {u"宋体", u"ARIAL", u"黑体"}),
              (std::vector<WideString>{u"Noto Sans", u"arial", u"宋体", u"黑体"}));
}

TEST_F(GridStyleDialogTest, SeveralRangesFormatOnlyTheirOwnCells)
{
    Select({u"A1:A2", u"C3:C4"});
    auto dialog = Open(spFill);
    dialog->Fill.Choose(0x0000FF);
    dialog->ActivatePage(spProtection);
    dialog->Protection.Hidden.Click();
    OkAndUndo(*dialog, [&] {
        // Fill and the hidden flag reach only cells inside the two ranges; cells between them,
        // such as A3 and C2, are never created.
        for (const char16_t* inside : {u"A1", u"A2", u"C3", u"C4"}) {
            EXPECT_EQ(Cell(inside).GetStyle().GetBgColor(), 0x0000FFu) << WideToUtf8(inside);
            EXPECT_TRUE(Cell(inside).GetStyle().Hidden());
        }
        for (const char16_t* outside : {u"A3", u"A4", u"C1", u"C2"})
            EXPECT_EQ(Sheet().FindCell(At(outside).Col, At(outside).Row), nullptr) << WideToUtf8(outside);
    });
}

TEST_F(GridStyleDialogTest, NameOfAnotherCellIsRefusedAndAnUnchangedOneNotRewritten)
{
    Cell(u"C1").SetName(u"Total");
    Cell(u"A1").SetName(u"Own");
    Select({u"A1"});
    auto dialog = Open(spOther);
    EXPECT_EQ(dialog->Other.Text(TGdOtherPage::ofName), u"Own");
    // The new name matches C1's Total apart from case, so it is refused even from the number page;
    // the dialog returns to the Other page and A1 keeps its name.
    dialog->Other.Edit(TGdOtherPage::ofName, u"total");
    dialog->ActivatePage(spNumber);
    EXPECT_FALSE(dialog->Ok());
    EXPECT_EQ(Errors().back(), u"已经有单元格叫total,请更换其他名称.");
    EXPECT_EQ(dialog->ActivePage(), spOther);
    EXPECT_EQ(Cell(u"A1").GetName(), u"Own");

    dialog->Other.Edit(TGdOtherPage::ofName, u"OWN"); // its own name in another spelling
    dialog->Other.Edit(TGdOtherPage::ofHint, u"tip");
    // The other spelling is stored as typed.
    OkAndUndo(*dialog, [&] {
        EXPECT_EQ(Cell(u"A1").GetName(), u"OWN");
        EXPECT_EQ(Cell(u"A1").GetHint(), u"tip");
    });

    dialog = Open(spOther);
    // After the undo A1 is Own again, so typing Own leaves the name as it was while the postil is
    // written.
    dialog->Other.Edit(TGdOtherPage::ofName, u"Own");
    dialog->Other.Edit(TGdOtherPage::ofPostil, u"note");
    ASSERT_TRUE(dialog->Ok());
    EXPECT_EQ(Cell(u"A1").GetName(), u"Own");
    EXPECT_EQ(Cell(u"A1").GetPostil(), u"note");
}

TEST_F(GridStyleDialogTest, TooLongCustomFormatKeepsTheDialogOnTheNumberPage)
{
    Select({u"A1"});
    auto dialog = Open(spNumber);
    dialog->Number.SelectCategory(TGdFormatCategory::Custom);
    // 256 characters exceed the 255 allowed, so OK fails on the number page even though the font
    // page is active, and its bold shape is not applied either.
    dialog->Number.SetCustomText(WideString(256, u'0'));
    dialog->ActivatePage(spFont);
    dialog->Font.ClickShape(1);
    EXPECT_FALSE(dialog->Ok());
    EXPECT_EQ(dialog->ErrorPage(), spNumber);
    EXPECT_EQ(Errors().back(), u"format string is too long(255)");
    EXPECT_FALSE(StylesOf(u"A1").Contains(fsBold));
}

TEST_F(GridStyleDialogTest, CellTypeReadsTheCommonTypeAndItsDetails)
{
    Select({u"A1"});
    Sheet().SetCellType(1, 1, cellRadioBox);
    Cell(u"A1").AddItem(u"one");
    Cell(u"A1").AddItem(u"two");
    Sheet().SetCellType(1, 2, cellCheckBox);
    Cell(u"A2").AddItem(u"标题");
    auto dialog = Open(spCellType);
    EXPECT_EQ(dialog->CellType.Entry(), cteRadioBox);
    EXPECT_EQ(dialog->CellType.ItemsText(), u"one\ntwo");

    Select({u"A2"});
    EXPECT_EQ(Open(spCellType)->CellType.CheckBoxTitle(), u"标题");
    Select({u"A1:A2"});
    dialog = Open(spCellType);
    // A radio box and a check box disagree, so the entry reads as default and the page counts as
    // unchanged.
    EXPECT_EQ(dialog->CellType.Entry(), cteDefault);
    EXPECT_FALSE(dialog->CellType.Changed());

    Enter(u"C1", u"typed"); // a plain cell and an empty position agree
    Select({u"C1:C2"});
    EXPECT_EQ(Open(spCellType)->CellType.Entry(), cteDefault);
}

TEST_F(GridStyleDialogTest, CellTypeWritesTypeAndDetailsToEveryCell)
{
    const struct {
        TGdCellTypeEntry Entry;
        bool DropList;
        TGdCellType Type;
        std::vector<WideString> Items;
    } cases[] = {
        {cteCheckBox, false, cellCheckBox, {u"标题"}},
        {cteRadioBox, false, cellRadioBox, {u"a", u"b"}},
        {cteComboBox, false, cellComboBox, {u"a", u"b"}},
        {cteComboBox, true, cellDropDownList, {u"a", u"b"}},
        {cteCalendar, false, cellCalendar, {}},
        {cteCurrency, false, cellCurrency, {}},
        {cteDefault, false, cellDefault, {}},
    };
    for (const auto& c : cases) {
        Select({u"B2:B3"});
        auto dialog = Open(spCellType);
        dialog->CellType.SelectEntry(c.Entry);
        // The drop-list box turns a combo box into cellDropDownList.
        if (c.DropList) dialog->CellType.ClickDropList();
        dialog->CellType.SetCheckBoxTitle(u"标题");
        // Title and items text are set on every run, but only the types in each case keep them;
        // the items text loses its spaces and blank lines, leaving a and b.
        dialog->CellType.SetItemsText(u" a \r\n\n b\n");
        OkAndUndo(*dialog, [&] {
            for (const char16_t* name : {u"B2", u"B3"}) {
                // A default entry leaves the cells with no class of their own.
                const TGdCellClass* own = Sheet().GetOwnCellClass(At(name).Col, At(name).Row);
                EXPECT_EQ(own ? std::string(own->Name) : std::string(), c.Type == cellDefault ? std::string() : TypeClassName(c.Type))
                    << int(c.Entry);
                const TGdCell* cell = Sheet().FindCell(At(name).Col, At(name).Row);
                std::vector<WideString> items;
                if (const auto* checkBox = dynamic_cast<const TGdCheckBoxCell*>(cell)) items.push_back(checkBox->GetCaption());
                else if (!c.Items.empty()) // only the types with items answer for them
                    for (int i = 0; cell && i < cell->GetItemCount(); ++i) items.push_back(cell->GetItem(i));
                EXPECT_EQ(items, c.Items) << int(c.Entry);
            }
        });
    }
}

TEST_F(GridStyleDialogTest, SpinStepThatIsNoNumberBecomesOne)
{
    Select({u"A1"});
    // 2.5 parses and is stored; x is no number and becomes 1, which confirming then writes back
    // into the step text.
    for (const auto& [text, step] : std::initializer_list<std::pair<const char16_t*, float>>{{u"2.5", 2.5f}, {u"x", 1.0f}}) {
        auto dialog = Open(spCellType);
        dialog->CellType.SelectEntry(cteNumberSpin);
        dialog->CellType.SetStepText(text);
        ASSERT_TRUE(dialog->Ok());
        EXPECT_EQ(Sheet().NumberSpinCells(1, 1).GetIncrement(), step);
        dialog->CellType.ConfirmStepText();
        EXPECT_EQ(dialog->CellType.StepText(), step == 1.0f ? u"1" : text);
    }
    // A1 last got the step 1 from the x run, so a fresh dialog shows 1.
    EXPECT_EQ(Open(spCellType)->CellType.StepText(), u"1");
}

TEST_F(GridStyleDialogTest, TextTypeWritesWrapAndTheAlignmentPageDoesNotAgain)
{
    Select({u"A1"});
    auto dialog = Open(spAlignment);
    dialog->ClickWrap(); // checked, copied to the cell type page's box
    dialog->ActivatePage(spCellType);
    dialog->CellType.SelectEntry(cteText);
    EXPECT_TRUE(dialog->CellType.Wrap.IsChecked());
    dialog->CellType.ClickWrap(); // unchecked there: the text type's box wins
    ASSERT_TRUE(dialog->Ok());
    EXPECT_EQ(Cell(u"A1").GetCellType(), cellTextBox);
    EXPECT_FALSE(Cell(u"A1").GetStyle().WrapText());
}

TEST_F(GridStyleDialogTest, BorderButtonsUseTheChosenStyleAndColour)
{
    Select({u"A1:B2"});
    auto dialog = Open(spBorder);
    EXPECT_TRUE(dialog->Borders().ShowsInnerButton());
    // Style 5 in 0x00FF00 goes on the outer edges of A1:B2: A1's side 0 and B2's side 3 get it,
    // while A1's side 2 stays 0.
    dialog->SelectLineStyle(5);
    dialog->ChooseBorderColor(0x00FF00);
    dialog->SetOuterBorders();
    OkAndUndo(*dialog, [&] {
        EXPECT_EQ(Cell(u"A1").GetStyle().GetBorderStyle(0), 5);
        EXPECT_EQ(Cell(u"A1").GetStyle().GetBorderColor(0), 0x00FF00u);
        EXPECT_EQ(Cell(u"B2").GetStyle().GetBorderStyle(3), 5);
        EXPECT_EQ(Cell(u"A1").GetStyle().GetBorderStyle(2), 0);
    });
}

TEST_F(GridStyleDialogTest, TheViewOpensOnTheRememberedPage)
{
    Select({u"A1:A2"});
    int page = spOther; // not offered for two cells
    int opened = -1;
    Views.OnCellFormat = [&](TGdGridStyleDialog& dialog) {
        opened = dialog.ActivePage();
        dialog.ActivatePage(spFill);
        return false;
    };
    // The remembered page is not offered for two cells, so the dialog opens on spNumber; the page
    // active when the view returns is written back into page.
    EXPECT_FALSE(ShowCellFormatDialog(Views, Prompts, Sheet(), page));
    EXPECT_EQ(opened, spNumber);
    EXPECT_EQ(page, spFill);
}

TEST(CellTypeSampleTest, TheSampleCellShowsTheChosenType)
{
    TTestSheet sample;
    const struct {
        TGdCellTypeEntry Entry;
        TGdCellType Type;
        int Height;
        WideString Text;
    } cases[] = {
        {cteText, cellTextBox, 34, u"------维格文本框演示-----------------------自动换行"},
        {cteRadioBox, cellRadioBox, 17 * 3, u""},
        {cteNumberSpin, cellNumberSpin, 26, u""},
        {cteButton, cellEllipsisBtn, 17, u"维格安钮框演示"},
        {cteCurrency, cellCurrency, 34, u""},
        {cteDefault, cellTextBox, 17, u""}, // a data grid's plain cell
    };
    for (const auto& c : cases) {
        TGdCellTypePage page;
        page.SelectEntry(c.Entry);
        // Once the blank line is dropped, the items text gives three items, and the radio sample's
        // row is 17 × 3 high for them.
        page.SetItemsText(u"a\nb\n\nc");
        page.PrepareSample(*sample.Sheet);
        const TGdCell& cell = *sample.Sheet->FindCell(1, 1);
        EXPECT_EQ(cell.GetCellType(), c.Type) << int(c.Entry);
        EXPECT_EQ(sample.Sheet->GetRowHeights(1), c.Height) << int(c.Entry);
        if (!c.Text.empty()) {
            EXPECT_EQ(cell.GetEditText(), c.Text) << int(c.Entry);
        }
    }
    EXPECT_EQ(sample.Sheet->FindCell(1, 1)->GetText(), u""); // the previous sample is cleared
}

} // namespace
