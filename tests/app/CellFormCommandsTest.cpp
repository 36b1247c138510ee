/*
 * Tests the cell form's commands through a fixture derived from CellFormTest. Each test selects
 * ranges on the current sheet, runs a named action through Form.Run or a form handler, and then
 * checks cell text, formulas, styles, the selection and the undo list. The constructor shows the
 * form with no start arguments and cuts the sheet to 12 columns by 40 rows. Fresh starts a new
 * workbook so that table-driven cases don't see each other's cells. A GridState snapshot taken
 * before a command lets ExpectOneStepUndoing prove that the command added exactly one undo step
 * and that undoing it restores the snapshot.
 */
#include "CellFormFixture.h"

#include "cells/GdDataGrid.h"
#include "support/GridState.h"

namespace {

class CellFormCommandsTest : public CellFormTest {
protected:
    // Every test starts from a shown form whose current sheet has already been cut to 12 by 40.
    CellFormCommandsTest()
    {
        Form.Show({});
        Shrink();
    }

    // A new workbook, the old one's changes dropped.
    void Fresh()
    {
        // The save answer is queued only when the form reports changes, so the script holds
        // exactly the one answer for the prompt that New will raise.
        if (Form.IsModified()) Prompts.Expect(TGdAnswer::No);
        Form.Run("actFileNew");
        // New replaces the sheets, so the size has to be cut again for the new current sheet.
        Shrink();
    }
    // A smaller sheet keeps comparing whole states quick.
    void Shrink()
    {
        Sheet().SetColCount(12);
        Sheet().SetRowCount(40);
    }
    WideString Formula(std::u16string_view Name)
    {
        // A missing cell and a cell without a formula both give an empty string. An expected u""
        // in the case tables therefore means "no formula here", not "empty cell". The formula
        // comes back without its leading "=".
        const TGdCell* cell = Sheet().FindCell(At(Name).Col, At(Name).Row);
        return cell && cell->IsFormula() ? cell->GetFormula() : WideString();
    }
    // The undo list grew by exactly one step, and undoing it gives back State.
    void ExpectOneStepUndoing(const std::vector<std::string>& Before, std::size_t StepsBefore)
    {
        // The size is checked before undoing, because the undo itself changes the list.
        EXPECT_EQ(Form.UndoList().size(), StepsBefore + 1);
        Form.Run("actUndo");
        EXPECT_EQ(GridState(Sheet()), Before);
    }
};

// actSumRow writes into the last column the sum of the columns before it, so B2:D3 gives D2 =
// SUM(B2:C2). actSumCol writes into the last row. actSumAll does both, and its corner D4 sums the
// new row totals B4:C4. A one-column range still gets a column total (B3 = SUM(B2:B2)). Refused
// shapes leave their cells empty and post a message. With two ranges, A1:B1 is summed before E5 is
// refused.
TEST_F(CellFormCommandsTest, SumCommandsWriteTheFormulasOfEachRange)
{
    // Formulas lists each cell with the formula text Formula() is expected to return, without the
    // "=". A null Message means no message is checked.
    struct Case {
        const char* Action;
        std::vector<std::u16string> Ranges;
        std::vector<std::pair<std::u16string, std::u16string>> Formulas;
        const char16_t* Message;
    };
    const Case cases[] = {
        {"actSumRow", {u"B2:D3"}, {{u"D2", u"SUM(B2:C2)"}, {u"D3", u"SUM(B3:C3)"}, {u"B2", u""}}, nullptr},
        {"actSumCol", {u"B2:C4"}, {{u"B4", u"SUM(B2:B3)"}, {u"C4", u"SUM(C2:C3)"}}, nullptr},
        {"actSumAll",
         {u"B2:D4"},
         {{u"B4", u"SUM(B2:B3)"}, {u"C4", u"SUM(C2:C3)"}, {u"D2", u"SUM(B2:C2)"}, {u"D3", u"SUM(B3:C3)"}, {u"D4", u"SUM(B4:C4)"}},
         nullptr},
        {"actSumAll", {u"B2:B3"}, {{u"B3", u"SUM(B2:B2)"}}, nullptr},
        {"actSumRow", {u"B2:B4"}, {{u"B4", u""}}, u"请选择两列以上的矩形区域"},
        {"actSumCol", {u"B2:D2"}, {{u"D2", u""}}, u"请选择两行以上的矩形区域"},
        {"actSumAll", {u"C3"}, {{u"C3", u""}}, u"请选择两行或者两列以上的矩形区域"},
        {"actSumRow", {u"A1:B1", u"E5"}, {{u"B1", u"SUM(A1:A1)"}, {u"E5", u""}}, u"请选择两列以上的矩形区域"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Action);
        Fresh();
        Select(c.Ranges);
        Form.Run(c.Action);
        for (const auto& [cell, formula] : c.Formulas) EXPECT_EQ(Formula(cell), formula) << WideToUtf8(cell);
        // When a range is refused, the selection narrows to that last range alone. A single-cell
        // name like E5 is not parsed as a range, so its rectangle is built from At, giving
        // {5,5,5,5}.
        if (c.Message) {
            EXPECT_EQ(Messages().back(), c.Message);
            EXPECT_EQ(Sheet().GetSelection().GetRangeCount(), 1) << "the offending range alone is selected";
            const TGdRangeName last = ParseRangeName(c.Ranges.back()).value_or(TGdRangeName{At(c.Ranges.back()), At(c.Ranges.back())});
            EXPECT_EQ(Sheet().GetSelection().GetInclusiveRect(), (TRect{last.First.Col, last.First.Row, last.Last.Col, last.Last.Row}));
        }
    }
}

// Worked numbers: B4 = 1 + 3 = 4 and C4 = 2 + 4 = 6, so the corner D4 = SUM(B4:C4) = 10.
TEST_F(CellFormCommandsTest, SumsAddUpAndAreOneStep)
{
    Enter(u"B2", u"1");
    Enter(u"C2", u"2");
    Enter(u"B3", u"3");
    Enter(u"C3", u"4");
    const std::vector<std::string> before = GridState(Sheet());
    const std::size_t steps = Form.UndoList().size();
    Select({u"B2:D4"});
    Form.Run("actSumAll");
    EXPECT_EQ(Text(u"D4"), u"10");
    EXPECT_EQ(Text(u"B4"), u"4");
    // The front of the undo list holds the caption of the step just added.
    EXPECT_EQ(Form.UndoList().front(), u"求和");
    ExpectOneStepUndoing(before, steps);
}

// Each fill copies the edge row or column of the range across the rest of it, shifting relative
// references. Filling A1:C3 down copies C1 =A1+1 to C2 as =A2+1 and to C3 as =A3+1. Filling up
// copies row 3, so A1 becomes 5 and B1 becomes empty. Filling A1:C2 right copies column A, so B1
// and C1 become 1 while B3, outside the range, stays empty. Filling left shifts C1's =A1+1 two
// columns left, which takes its reference off the sheet and gives #REF!.
TEST_F(CellFormCommandsTest, FillCopiesValuesAsAValuePaste)
{
    struct Case {
        const char* Action;
        const char16_t* Range;
        std::vector<std::pair<std::u16string, std::u16string>> Expected; // cell, formula or text
    };
    const Case cases[] = {
        {"actPasteToBottom", u"A1:C3", {{u"A2", u"1"}, {u"B3", u"x"}, {u"C2", u"=A2+1"}, {u"C3", u"=A3+1"}}},
        {"actPasteToUp", u"A1:C3", {{u"A1", u"5"}, {u"C2", u"=A2+1"}, {u"B1", u""}}},
        {"actPasteToRight", u"A1:C2", {{u"B1", u"1"}, {u"C1", u"1"}, {u"B3", u""}}},
        {"actPasteToLeft", u"A1:C2", {{u"A1", u"=#REF!+1"}, {u"B1", u"=#REF!+1"}, {u"A2", u""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Action);
        Fresh();
        Enter(u"A1", u"1");
        Enter(u"B1", u"x");
        Enter(u"C1", u"=A1+1");
        Enter(u"A3", u"5");
        Enter(u"C3", u"=A3+1");
        const std::vector<std::string> before = GridState(Sheet());
        const std::size_t steps = Form.UndoList().size();
        Select({c.Range});
        Form.Run(c.Action);
        for (const auto& [cell, expected] : c.Expected) {
            const WideString formula = Formula(cell);
            // Formula cells are compared as "=" plus the formula, and other cells by their text,
            // so a single expected string covers both kinds.
            EXPECT_EQ(formula.empty() ? Text(cell) : u"=" + formula, expected) << WideToUtf8(cell);
        }
        ExpectOneStepUndoing(before, steps);
    }
    // Filling a 2 down A1:A3 and summing it gives 2 × 3 = 6, which shows the filled values are
    // numbers rather than text. A single cell then has fewer than two rows and is refused.
    Fresh();
    Enter(u"A1", u"2");
    Select({u"A1:A3"});
    Form.Run("actPasteToBottom");
    Enter(u"A4", u"=SUM(A1:A3)");
    EXPECT_EQ(Text(u"A4"), u"6") << "filled numbers stay numbers";
    Select({u"B1"});
    Form.Run("actPasteToBottom");
    EXPECT_EQ(Messages().back(), u"请选择两行以上的矩形区域");
}

TEST_F(CellFormCommandsTest, SortAscendingPutsTheSmallestFirst)
{
    // Each pass enters 3, 1 and 2 down column A and compares the three texts joined in row order.
    for (const auto& [action, expected] : {std::pair{"actEDataAscSort", u"123"}, std::pair{"actEDataDescSort", u"321"}}) {
        Fresh();
        Enter(u"A1", u"3");
        Enter(u"A2", u"1");
        Enter(u"A3", u"2");
        Select({u"A1:A3"});
        Form.Run(action);
        EXPECT_EQ(Text(u"A1") + Text(u"A2") + Text(u"A3"), expected) << action;
    }
}

// A3 lies in selected column A and C1 in selected column C, but neither lies inside A1:A2 or
// C3:C4, so both must keep their "v".
TEST_F(CellFormCommandsTest, ClearTouchesOnlyCellsInsideTheRangesAsOneStep)
{
    for (const char16_t* name : {u"A1", u"A2", u"A3", u"C1", u"C3", u"C4"}) Enter(name, u"v");
    Cell(u"A2").ChangeStyle([](TGdGridStyle& style) { style.SetHorzAlign(TGdGridHorzAlign::haRight); });
    const std::vector<std::string> before = GridState(Sheet());
    const std::size_t steps = Form.UndoList().size();
    Select({u"A1:A2", u"C3:C4"});
    Form.Run("actExcelClearContent");
    EXPECT_EQ(Text(u"A1") + Text(u"A2") + Text(u"C3") + Text(u"C4"), u"");
    EXPECT_EQ(Text(u"A3") + Text(u"C1"), u"vv") << "cells in a selected row and column but in no range stay";
    EXPECT_EQ(Cell(u"A2").GetStyle().GetHorzAlign(), TGdGridHorzAlign::haRight) << "contents only";
    ExpectOneStepUndoing(before, steps);

    // Clearing styles runs on the same selection after the undo. It resets A2's alignment to
    // general and keeps the text that clearing contents removed.
    Form.Run("actExcelClearStyle");
    EXPECT_EQ(Cell(u"A2").GetStyle().GetHorzAlign(), TGdGridHorzAlign::haGeneral);
    EXPECT_EQ(Text(u"A2"), u"v");
}

TEST_F(CellFormCommandsTest, ClearingAFormulaInputRecalculatesItsDependents)
{
    Enter(u"A1", u"5");
    Enter(u"B1", u"=A1*2");
    Select({u"A1"});
    Form.Run("actExcelClearAll");
    // With A1 cleared, =A1*2 is recalculated with the empty input counted as zero.
    EXPECT_EQ(Text(u"B1"), u"0");
}

// B2:C2 gets check boxes while D2, next to it and outside the range, keeps the text-box type.
TEST_F(CellFormCommandsTest, CellTypesApplyToCellsOrToWholeLines)
{
    Select({u"B2:C2"});
    const std::vector<std::string> before = GridState(Sheet());
    const std::size_t steps = Form.UndoList().size();
    Form.Run("eCheckBoxType");
    EXPECT_EQ(Cell(u"B2").GetCellType(), cellCheckBox);
    EXPECT_EQ(Cell(u"C2").GetCellType(), cellCheckBox);
    EXPECT_EQ(Cell(u"D2").GetCellType(), cellTextBox);
    ExpectOneStepUndoing(before, steps);

    // The column selection is made from a current cell in column 4. D39 is the last row of the
    // 40-row sheet, so checking it shows the type reaches the whole column D.
    Sheet().GetSelection().SetCurrent({4, 1});
    Sheet().GetSelection().SelectColumns(-1, -1);
    const std::size_t cells = Sheet().GetCellStore().CellCount();
    Form.Run("eCheckBoxType");
    // A whole-column type is kept by the column rather than as a stored cell for each row, so the
    // store's count does not move.
    EXPECT_EQ(Sheet().GetCellStore().CellCount(), cells) << "a whole column costs no cell per row";
    EXPECT_EQ(Cell(u"D39").GetCellType(), cellCheckBox);
    Form.Run("eEditType");
    EXPECT_EQ(Cell(u"D5").GetCellType(), cellTextBox);

    // B7 first gets its own check-box type. Setting column B to the edit type afterwards must
    // override it.
    Select({u"B7"});
    Form.Run("eCheckBoxType");
    Sheet().GetSelection().SetCurrent({2, 1});
    Sheet().GetSelection().SelectColumns(-1, -1);
    Form.Run("eEditType");
    EXPECT_EQ(Cell(u"B7").GetCellType(), cellTextBox) << "a cell's own type gives way to its column's";
}

// Tag is the border button passed to BorderButtonClicked, and LineIndex is the line-style choice
// set before it. The expected values are the style numbers read back from B2's slots 0, 2 and 4.
TEST_F(CellFormCommandsTest, BordersFollowTheButtonTheLineStyleAndTheColour)
{
    struct Case {
        int Tag;
        int LineIndex;
        std::uint8_t LeftOfB2;  // slot 0
        std::uint8_t RightOfB2; // slot 2 (an inner line)
        std::uint8_t DiagonalOfB2; // slot 4
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0}, {0, 2, 5, 0, 0}, {0, 7, 12, 0, 0}, {15, 1, 2, 2, 0}, {1, 3, 0, 3, 0}, {10, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tag);
        Fresh();
        Select({u"B2:C3"});
        Form.SetBorderLineIndex(c.LineIndex);
        Form.SetBorderColor(0x0000FF);
        Form.BorderButtonClicked(c.Tag);
        const TGdGridStyle& style = Cell(u"B2").GetStyle();
        EXPECT_EQ(style.GetBorderStyle(0), c.LeftOfB2);
        EXPECT_EQ(style.GetBorderStyle(2), c.RightOfB2);
        EXPECT_EQ(style.GetBorderStyle(4), c.DiagonalOfB2);
        // A border colour is only checked where a left border was drawn. Slots left at style 0
        // carry no line whose colour would matter.
        if (c.LeftOfB2) {
            EXPECT_EQ(style.GetBorderColor(0), 0x0000FFu);
        }
        // Button 8 must clear all ten border slots of B2, whatever the case drew.
        Form.BorderButtonClicked(8);
        for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(Cell(u"B2").GetStyle().GetBorderStyle(slot), 0) << "无框线, slot " << slot;
    }
}

TEST_F(CellFormCommandsTest, FreezeTogglesAtTheSelectionAnchor)
{
    // The freeze point comes from the anchor C3 of the selection, column 3 and row 3, not from its
    // far corner D4.
    Select({u"C3:D4"});
    Form.Run("actViewLock");
    EXPECT_EQ(Sheet().GetViewLockCol(), 3);
    EXPECT_EQ(Sheet().GetViewLockRow(), 3);
    EXPECT_TRUE(Form.Action("actViewLock")->IsChecked());
    Form.Run("actViewLock");
    // Unfreezing puts the lock back at the fixed column and row counts and clears the check mark.
    EXPECT_EQ(Sheet().GetViewLockCol(), Sheet().GetFixedColCount());
    EXPECT_EQ(Sheet().GetViewLockRow(), Sheet().GetFixedRowCount());
    EXPECT_FALSE(Form.Action("actViewLock")->IsChecked());
}

TEST_F(CellFormCommandsTest, HideIsOfferedOnlyForWholeRowsOrColumns)
{
    // The action is held by reference, so its visibility is read again after each change of
    // selection.
    const TVelaAction& hide = *Form.Action("actnHide");
    Select({u"B2:C3"});
    EXPECT_FALSE(hide.IsVisible());
    Sheet().GetSelection().SelectRows(2, 3);
    EXPECT_TRUE(hide.IsVisible());
    Form.Run("actnHide");
    EXPECT_FALSE(Sheet().GetRowVisible(2));
    EXPECT_FALSE(Sheet().GetRowVisible(3));
    EXPECT_TRUE(Sheet().GetRowVisible(4));
    Form.Run("actnCancelHide");
    EXPECT_TRUE(Sheet().GetRowVisible(2));
    // Undoing after the cancel removes only the cancel, so rows 2 and 3 are hidden again. Hide and
    // cancel-hide are therefore separate steps.
    Form.Run("actUndo");
    EXPECT_FALSE(Sheet().GetRowVisible(2)) << "each is a step";

    Sheet().GetSelection().SetCurrent({2, 1});
    Sheet().GetSelection().SelectColumns(2, 2);
    Form.Run("actnHide");
    EXPECT_FALSE(Sheet().GetColVisible(2));
}

// Typed names are case-insensitive, and corners are put in order, so C4:B2 selects columns 2–3 and
// rows 2–4. Refused text posts an error and leaves the selection on E5. The column-limit and
// row-limit cases each get their own message, separate from the general invalid-name one.
TEST_F(CellFormCommandsTest, TheNameBoxGoesToWhatIsTypedOrRefusesIt)
{
    const char16_t* const invalid = u"单元格表示非法！(范例: C3)";
    struct Case {
        const char16_t* Typed;
        const char16_t* Error; // nil: accepted
        TRect Selected;
    };
    const Case cases[] = {
        {u"B3", nullptr, {2, 3, 2, 3}}, {u"a1:b2", nullptr, {1, 1, 2, 2}}, {u"C4:B2", nullptr, {2, 2, 3, 4}},
        {u"XYZ", invalid, {}},          {u"", invalid, {}},                {u"A0", invalid, {}},
        {u"IW1", u"表格最大例数为[$s例],最检查!", {}}, {u"A65537", u"表格最大行数为[$d],最检查!", {}},
        {u"A1:", invalid, {}},          {u"A1:B2:C3", invalid, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.Typed));
        Select({u"E5"});
        const std::size_t errors = Errors().size();
        Form.NameBoxEntered(c.Typed);
        if (!c.Error) {
            EXPECT_EQ(Sheet().GetSelection().GetInclusiveRect(), c.Selected);
            EXPECT_EQ(Errors().size(), errors);
        } else {
            EXPECT_EQ(Errors().back(), c.Error);
            EXPECT_EQ(Sheet().GetSelection().GetInclusiveRect(), (TRect{5, 5, 5, 5}));
        }
        // Whatever was typed, the name box ends up showing the current cell's name, not the typed
        // text.
        const TPoint current = Sheet().GetSelection().GetCurrent();
        EXPECT_EQ(Form.NameBoxText(), Utf8ToWide(CellName(current.X, current.Y)));
    }
}

// Dragging from B2 to {3,4}, which is C4, covers rows 2–4 and columns B–C. The name box shows that
// size as "3R  x  2C" and, once the drag ends, the current cell's name again.
TEST_F(CellFormCommandsTest, TheNameBoxShowsTheSizeWhileTheMouseDragsOutARange)
{
    Select({u"B2"});
    Form.SetSelectingWithMouse(true);
    Sheet().GetSelection().ExtendTo({3, 4});
    EXPECT_EQ(Form.NameBoxText(), u"3R  x  2C");
    Form.EndSelect();
    EXPECT_EQ(Form.NameBoxText(), u"B2");
}

TEST_F(CellFormCommandsTest, FontSizesAreWholeNumbersFromOneTo409)
{
    Select({u"B2"});
    const std::vector<std::string> before = GridState(Sheet());
    // Each rejected entry must post the same error and leave the grid exactly as the snapshot, so
    // nothing is half-applied.
    for (const char16_t* typed : {u"abc", u"0", u"410", u"12.5", u"-3", u"", u"99999999999"}) {
        Form.FontSizeEntered(typed);
        EXPECT_EQ(Errors().back(), u"字号必须是1到409之间的整数") << WideToUtf8(typed);
        EXPECT_EQ(GridState(Sheet()), before) << WideToUtf8(typed);
    }
    const std::size_t steps = Form.UndoList().size();
    // The surrounding spaces are accepted, and the size box shows the number without them.
    Form.FontSizeEntered(u" 20 ");
    EXPECT_EQ(Cell(u"B2").GetFont().GetSize(), 20);
    EXPECT_EQ(Form.FontSizeText(), u"20");
    ExpectOneStepUndoing(before, steps);
}

// Editing the formula bar changes nothing until OK or Return. Cancel drops the edited text and
// shows the cell's formula again. Return writes the value and moves the current cell down one row,
// from B2 to B3.
TEST_F(CellFormCommandsTest, TheFormulaBarFollowsTheCurrentCellAndEditsIt)
{
    Enter(u"B2", u"=1+2");
    Sheet().GetSelection().SetCurrent({2, 2});
    EXPECT_EQ(Form.NameBoxText(), u"B2");
    EXPECT_EQ(Form.FormulaText(), u"=1+2");
    Form.FormulaEditFocused(true);
    EXPECT_TRUE(Form.IsFormulaEditing());
    Form.FormulaTextEdited(u"=2+3");
    Form.FormulaOk();
    EXPECT_FALSE(Form.IsFormulaEditing());
    EXPECT_EQ(Text(u"B2"), u"5");
    Form.FormulaEditFocused(true);
    Form.FormulaTextEdited(u"lost");
    Form.FormulaCancel();
    EXPECT_EQ(Text(u"B2"), u"5");
    EXPECT_EQ(Form.FormulaText(), u"=2+3");
    Form.FormulaTextEdited(u"7");
    Form.FormulaReturn({});
    EXPECT_EQ(Text(u"B2"), u"7");
    EXPECT_EQ(Form.NameBoxText(), u"B3") << "Return moves on as in the grid";
}

// The ranges touch columns A, B, B and D. B is deleted once, so A, B and D go. C's "c" then moves
// into A1, and nothing is left in B1.
TEST_F(CellFormCommandsTest, DeletingColumnsTakesEachSelectedColumnOnceAsOneStep)
{
    Enter(u"A1", u"a");
    Enter(u"B1", u"b");
    Enter(u"C1", u"c");
    Enter(u"D1", u"d");
    const std::vector<std::string> before = GridState(Sheet());
    const std::size_t steps = Form.UndoList().size();
    Select({u"A1:B1", u"B2", u"D3"});
    Form.Run("actnDeleteCol");
    EXPECT_EQ(Text(u"A1"), u"c");
    EXPECT_EQ(Text(u"B1"), u"");
    ExpectOneStepUndoing(before, steps);
}

TEST_F(CellFormCommandsTest, TheContextMenuFollowsTheActions)
{
    TGdPopupMenu& menu = Form.GridMenu();
    EXPECT_EQ(Sheet().GetPopupMenu(), &menu);
    ASSERT_NE(menu.Items().FindPath(u"插入\\行"), nullptr);
    TGdMenuItem& clear = *menu.Items().FindPath(u"清除\\清空内容");
    TGdMenuItem& hide = *menu.Items().Find(u"隐藏");
    TGdMenuItem& cut = *menu.Items().Find(u"剪切");
    Select({u"B2"});
    // OnPopup is called by hand when it is set, so the items pick up the state of their actions
    // before they are read.
    if (menu.OnPopup) menu.OnPopup(menu);
    EXPECT_FALSE(hide.Visible);
    EXPECT_TRUE(cut.Enabled);
    Enter(u"B2", u"x");
    // Clicking the menu item runs the same clear-contents command as the action.
    clear.Click();
    EXPECT_EQ(Text(u"B2"), u"");
}

TEST_F(CellFormCommandsTest, TheActionTableHasCaptionsShortcutsAndPlaces)
{
    struct Case {
        const char* Name;
        const char16_t* Caption;
        const char* Shortcut;
        const char16_t* FirstPlace;
        bool Enabled;
    };
    // Each row gives an action's caption, its shortcut text ("" for none), the path of its first
    // place in menus or toolbars, and whether it starts enabled.
    const Case cases[] = {
        {"actFileSave", u"保存", "Ctrl+S", u"文件(&F)\\保存", true},
        {"actnDeleteRow", u"删除行", "", u"编辑(&E)\\删除\\行", true},
        {"eCheckBoxType", u"复选框格式", "", u"格式\\单元格类型\\复选框格式", true},
        {"actCopy", u"复制", "Ctrl+C", u"编辑(&E)\\复制", true},
        {"actEHelpChm", u"帮助文档", "", u"帮助(&H)\\帮助文档", false},
        {"actEHelpContractUs", u"联系我们", "", u"帮助(&H)\\联系我们", true},
        {"actSumAll", u"双向求和", "", u"常用工具栏\\求和\\双向求和", true},
        {"actEToolOption", u"选项", "", u"工具(&T)\\选项", false},
    };
    for (const Case& c : cases) {
        const TVelaAction* action = Form.Action(c.Name);
        ASSERT_NE(action, nullptr) << c.Name;
        EXPECT_EQ(action->Caption, c.Caption) << c.Name;
        EXPECT_EQ(action->Shortcut, c.Shortcut) << c.Name;
        ASSERT_FALSE(action->Places.empty()) << c.Name;
        EXPECT_EQ(action->Places.front().Path, c.FirstPlace) << c.Name;
        EXPECT_EQ(action->IsEnabled(), c.Enabled) << c.Name;
    }
    EXPECT_EQ(Form.Action("eCheckBoxType")->Hint, u"复选框类型");
    std::string opened;
    // OnOpenUrl captures the link the contact action would open instead of leaving the test.
    Form.OnOpenUrl = [&opened](const std::string& url) { opened = url; };
    Form.Run("actEHelpContractUs");
    EXPECT_EQ(opened, "mailto:help@example.com");
    Form.Run("actEHelpAboutVLExcel");
    EXPECT_EQ(Messages().back(), u"维图电子表格\n版本 1.0");
}

} // namespace

namespace {

TEST_F(CellFormCommandsTest, FormattingCommandsAreOneStepAndToggleTheirCheckMarks)
{
    // Applied reads the formatting back from B2. Toggles marks commands whose second run removes
    // what the first one applied.
    struct Case {
        const char* Action;
        std::function<bool(const TGdCell&)> Applied;
        bool Toggles; // a second click takes it back
    };
    const Case cases[] = {
        {"actEDataFontB", [](const TGdCell& c) { return c.GetFont().GetStyle().Contains(fsBold); }, true},
        {"actEDataFontU", [](const TGdCell& c) { return c.GetFont().GetStyle().Contains(fsUnderline); }, true},
        {"actEDataAlignCenter", [](const TGdCell& c) { return c.GetStyle().GetHorzAlign() == TGdGridHorzAlign::haCenter; }, true},
        {"actEDataHAlignBottom", [](const TGdCell& c) { return c.GetStyle().GetVertAlign() == TGdGridVertAlign::vaBottom; }, false},
        {"actEDataWrapText", [](const TGdCell& c) { return c.GetStyle().WrapText(); }, true},
        {"actFormatRMB", [](const TGdCell& c) { return c.GetStyle().GetFormatString() == u"￥#,##0.00;￥-#,##0.00"; }, false},
        {"actThousandFormat", [](const TGdCell& c) { return c.GetStyle().GetFormatString() == u"#,##0.00_ "; }, false},
        {"actEDataMergeAlignCenter",
         [](const TGdCell& c) { return c.GetStyle().GetHorzAlign() == TGdGridHorzAlign::haCenter && c.IsUnionMainCell(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Action);
        Fresh();
        Select({u"B2:C3"});
        const std::vector<std::string> before = GridState(Sheet());
        const std::size_t steps = Form.UndoList().size();
        Form.Run(c.Action);
        EXPECT_TRUE(c.Applied(Cell(u"B2")));
        // The check mark is only checked for actions that have a Checked state.
        if (Form.Action(c.Action)->Checked) {
            EXPECT_TRUE(Form.Action(c.Action)->IsChecked());
        }
        if (c.Toggles) {
            Form.Run(c.Action);
            EXPECT_FALSE(c.Applied(Cell(u"B2")));
            // The second run is undone at once, so only the first run's step is left for
            // ExpectOneStepUndoing to count.
            Form.Run("actUndo");
        }
        ExpectOneStepUndoing(before, steps);
    }
}

} // namespace

namespace {

// Two entries and one bold command make three steps. UndoSteps(2) takes back the bold and the A2
// entry, leaving two steps to redo.
TEST_F(CellFormCommandsTest, TheUndoListsGoBackAndForthSeveralSteps)
{
    Enter(u"A1", u"1");
    Enter(u"A2", u"2");
    Select({u"A1:A2"});
    Form.Run("actEDataFontB");
    ASSERT_EQ(Form.UndoList().size(), 3u);
    EXPECT_TRUE(Form.RedoList().empty());
    Form.UndoSteps(2);
    EXPECT_EQ(Text(u"A2"), u"");
    EXPECT_FALSE(Cell(u"A1").GetFont().GetStyle().Contains(fsBold));
    EXPECT_EQ(Form.RedoList().size(), 2u);
    Form.RedoSteps(1);
    EXPECT_EQ(Text(u"A2"), u"2");
    EXPECT_TRUE(Form.Action("actRedo")->IsEnabled());
    // Asking for more redo steps than remain drains the redo list, and Redo is then disabled.
    Form.RedoSteps(5);
    EXPECT_FALSE(Form.Action("actRedo")->IsEnabled());
}

// The row is inserted above current cell B2, moving "x" to B3. The column is then inserted before
// column B, moving it on to C3. Two undos bring it back to B2.
TEST_F(CellFormCommandsTest, InsertingRowsAndColumnsGoesBeforeTheCurrentCell)
{
    Enter(u"B2", u"x");
    Select({u"B2"});
    Form.Run("actExcelInsertRow");
    EXPECT_EQ(Text(u"B3"), u"x");
    Form.Run("actExcelInsertCol");
    EXPECT_EQ(Text(u"C3"), u"x");
    Form.UndoSteps(2);
    EXPECT_EQ(Text(u"B2"), u"x");
}

// Start-up gives three sheets, so the added one is the fourth and is named Sheet4. Deleting all
// four leaves no current sheet. Sheet commands are then disabled, while New stays available.
TEST_F(CellFormCommandsTest, SheetsAreAddedAndDeletedAndTheLastOneGoneLeavesNothingToActOn)
{
    Form.Run("actAddSheet");
    EXPECT_EQ(Form.SheetControl().SheetCount(), 4);
    EXPECT_EQ(Form.CurrentSheet()->GetCaption(), u"Sheet4");
    for (int i = 0; i < 4; ++i) Form.Run("actnDeleteSheet");
    EXPECT_EQ(Form.SheetControl().SheetCount(), 0);
    EXPECT_EQ(Form.CurrentSheet(), nullptr);
    EXPECT_FALSE(Form.Action("actSumAll")->IsEnabled());
    EXPECT_TRUE(Form.Action("actFileNew")->IsEnabled());
}

} // namespace

namespace {

TEST_F(CellFormCommandsTest, EveryActionShowsSomewhereAndTheLayoutNamesOnlyActions)
{
    // Every action must have at least one place in a menu or toolbar.
    for (const TVelaAction& action : Form.Actions()) EXPECT_FALSE(action.Places.empty()) << action.Name;
    std::size_t separators = 0;
    for (const TVelaCellForm::TLayoutEntry& entry : Form.Layout()) {
        // Layout entries without an action are separators, and their path ends in a "-" item.
        if (entry.Action.empty()) {
            ++separators;
            EXPECT_TRUE(entry.Place.Path.ends_with(u"\\-"));
        } else {
            EXPECT_NE(Form.Action(entry.Action), nullptr) << entry.Action;
        }
    }
    EXPECT_GT(separators, 10u);
    const TGdMenuItem& grid = Form.GridMenu().Items();
    std::vector<std::string> top;
    // Top-level captions of the grid's popup menu are compared in order, with "-" for each
    // separator.
    for (int i = 0; i < grid.Count(); ++i) top.push_back(WideToUtf8(grid.Items(i).Caption));
    EXPECT_EQ(top, (std::vector<std::string>{"剪切", "复制", "粘帖", "选择性粘贴", "-", "插入", "删除", "清除", "-", "合并单元格",
                                             "拆分单元格", "隐藏", "取消隐藏", "-", "设置单元格格式"}));
}

} // namespace

// Bold and 清空格式 on the whole start-up sheet: kept by its lines, not a cell per position, and
// each one step.
TEST_F(CellFormCommandsTest, WholeSheetFormatsCostTheStoredCells)
{
    Enter(u"B5", u"v");
    // The count is taken with one stored cell, B5. Bold on the whole sheet must not add a stored
    // cell per position.
    const std::size_t cells = Sheet().GetCellStore().CellCount();
    const std::size_t steps = Form.UndoList().size();
    Sheet().GetSelection().SelectAll();
    Form.Run("actEDataFontB");
    EXPECT_EQ(Sheet().GetCellStore().CellCount(), cells);
    EXPECT_EQ(Form.UndoList().size(), steps + 1);
    // TGdLineFormats reads the formats kept on whole columns and rows, so the bottom-right
    // position shows the bold without any stored cell there.
    const TGdLineFormats lines(Sheet());
    const int lastCol = Sheet().GetColCount() - 1;
    const int lastRow = Sheet().GetRowCount() - 1;
    EXPECT_TRUE(lines.FontAt(lastCol, lastRow).GetStyle().Contains(fsBold));
    EXPECT_TRUE(Cell(u"B5").GetFont().GetStyle().Contains(fsBold));
    // Text typed into a position that had no stored cell takes the font held by its lines.
    Sheet().EnterCellText(lastCol, 9, u"new");
    EXPECT_TRUE(Sheet().Cells(lastCol, 9).GetFont().GetStyle().Contains(fsBold)) << "a typed cell takes the lines' font";

    Sheet().GetSelection().SelectColumns(3, 4);
    Sheet().GetSelection().SetBgColor(0x00FF00);
    Form.Run("actExcelClearStyle");
    // The green set on columns 3–4 is kept by the lines, so reading row 7 of column 3 shows
    // whether clearing styles reached it.
    EXPECT_NE(lines.StyleAt(3, 7, TGdStyleGroup::sgBackground).GetBgColor(), 0x00FF00u);
    Form.Run("actUndo");
    EXPECT_EQ(lines.StyleAt(3, 7, TGdStyleGroup::sgBackground).GetBgColor(), 0x00FF00u);
    // Further undos walk back past the colour and bold steps, after which the lines' font is no
    // longer bold.
    Form.Run("actUndo");
    Form.Run("actUndo");
    Form.Run("actUndo");
    EXPECT_FALSE(lines.FontAt(lastCol, lastRow).GetStyle().Contains(fsBold));
}
