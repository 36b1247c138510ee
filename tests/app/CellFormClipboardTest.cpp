/*
 * Tests the window's clipboard commands and its format painter, using the first two sheets sized
 * 12 columns by 40 rows. Copy, cut and paste are driven through their actions, across sheets and
 * from another program's tab-separated text. The painter is taken out with actnStyleBrush on a
 * source selection, which marks the source as copied and shows the action checked; the next
 * selection finished with EndSelect receives the source's formats as one undo step, and the
 * painter is then put away. Anything that ends the copy mode, or cancelling, also puts the painter
 * away without painting.
 */
#include "CellFormFixture.h"

#include "support/GridState.h"

namespace {

class CellFormClipboardTest : public CellFormTest {
protected:
    CellFormClipboardTest()
    {
        Form.Show({});
        for (int i = 0; i < 2; ++i) {
            Form.SheetControl().Sheets(i).SetColCount(12);
            Form.SheetControl().Sheets(i).SetRowCount(40);
        }
    }
    bool Bold(std::u16string_view Name) { return Cell(Name).GetFont().GetStyle().Contains(fsBold); }
    bool BrushOut() const { return Form.Action("actnStyleBrush")->IsChecked(); }
    // B2 holds a bold "from" in 20 points; D2:D4 hold 1, 2, 3 in the plain font.
    void PrepareFormats()
    {
        Enter(u"B2", u"from");
        Select({u"B2"});
        Form.Run("actEDataFontB");
        // The size is entered as text on the selected B2.
        Form.FontSizeEntered(u"20");
        Enter(u"D2", u"1");
        Enter(u"D3", u"2");
        Enter(u"D4", u"3");
    }
    void Key(TVirtualKey Key, TShiftState Shift = {})
    {
        // A local copy is passed, so any change KeyDown makes to the key stays here.
        TVirtualKey key = Key;
        Sheet().KeyDown(key, Shift);
    }
};

TEST_F(CellFormClipboardTest, CutCopyAndPasteWorkAsTheKeysDoAcrossSheets)
{
    Enter(u"B2", u"x");
    Enter(u"C2", u"y");
    Select({u"B2:C2"});
    Form.Run("actCopy");
    // B2:C2 comes back as columns 2 to 3 of row 2: columns and rows count from 1, with A as column
    // 1.
    EXPECT_EQ(Sheet().GetCopiedRange(), (TRect{2, 2, 3, 2}));
    Form.SheetControl().ActivateSheetIndex(1);
    Select({u"D4"});
    const std::size_t steps = Form.UndoList().size();
    Form.Run("actPaste");
    EXPECT_EQ(Text(u"D4"), u"x");
    EXPECT_EQ(Text(u"E4"), u"y");
    EXPECT_EQ(Form.UndoList().size(), steps + 1) << "the paste with its row heights is one step";

    Form.SheetControl().ActivateSheetIndex(0);
    Select({u"B2"});
    Form.Run("actCut");
    Select({u"B5"});
    Form.Run("actPaste");
    EXPECT_EQ(Text(u"B5"), u"x");
    // The cut source is emptied once the paste lands on B5.
    EXPECT_EQ(Text(u"B2"), u"");

    // Tab separates columns and CR LF rows, so 1 and 2 land in F1 and G1 and 3 in F2.
    Clipboard.SetForeignText(u"1\t2\r\n3");
    Select({u"F1"});
    Form.Run("actPaste");
    EXPECT_EQ(Text(u"G1"), u"2");
    EXPECT_EQ(Text(u"F2"), u"3");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CellFormClipboardTest, PastingAnEmptyClipboardChangesNothing)
{
    Clipboard.Clear();
    Form.Run("actPaste");
    EXPECT_TRUE(Form.UndoList().empty());
    EXPECT_FALSE(Form.IsModified());
}

TEST_F(CellFormClipboardTest, ThePainterTilesFormatsOverTheNextSelectionAsOneStep)
{
    PrepareFormats();
    Select({u"B2"});
    Form.Run("actnStyleBrush");
    EXPECT_TRUE(BrushOut());
    // Selecting with the mouse defers painting to EndSelect, so the state taken next is the sheet
    // before any paint.
    Form.SetSelectingWithMouse(true);
    Select({u"D2:D4"});
    const std::vector<std::string> before = GridState(Sheet());
    const std::size_t steps = Form.UndoList().size();
    Form.EndSelect();
    for (const char16_t* name : {u"D2", u"D3", u"D4"}) EXPECT_TRUE(Bold(name)) << WideToUtf8(name);
    EXPECT_EQ(Text(u"D3"), u"2") << "values stay";
    EXPECT_EQ(Cell(u"D3").GetFont().GetSize(), 20);
    // Row 3 is fitted to the 20-point font, matching row 2 where B2 was enlarged.
    EXPECT_EQ(Sheet().GetRowHeights(3), Sheet().GetRowHeights(2)) << "rows fitted to the larger font";
    EXPECT_FALSE(BrushOut());
    EXPECT_FALSE(Sheet().GetCopiedRange()) << "copy mode ended";
    EXPECT_EQ(Form.UndoList().size(), steps + 1);
    Form.Run("actUndo");
    EXPECT_EQ(GridState(Sheet()), before);

    Select({u"E2"});
    Form.EndSelect();
    EXPECT_FALSE(Bold(u"E2")) << "the painter paints once";
}

TEST_F(CellFormClipboardTest, ThePainterPaintsOnAnotherSheetAndItsCopyEnds)
{
    PrepareFormats();
    Select({u"B2"});
    Form.Run("actnStyleBrush");
    Form.SheetControl().ActivateSheetIndex(1);
    Select({u"C3:D3"});
    // The painter's source is on sheet 0 and its target on sheet 1.
    Form.EndSelect();
    EXPECT_TRUE(Bold(u"D3"));
    EXPECT_FALSE(BrushOut());
    // The copy mark on the source sheet is cleared too, not only the checked action.
    EXPECT_FALSE(Form.SheetControl().Sheets(0).GetCopiedRange());
}

TEST_F(CellFormClipboardTest, EscapeOnAnotherSheetPutsThePainterAway)
{
    PrepareFormats();
    Select({u"B2"});
    Form.Run("actnStyleBrush");
    Form.SheetControl().ActivateSheetIndex(1);
    Form.CancelStyleBrush();
    EXPECT_FALSE(BrushOut());
    EXPECT_FALSE(Form.SheetControl().Sheets(0).GetCopiedRange());
    Select({u"D3"});
    Form.EndSelect();
    EXPECT_FALSE(Cell(u"D3").GetFont().GetStyle().Contains(fsBold));
}

TEST_F(CellFormClipboardTest, WhateverEndsThePaintersCopyPutsItAwayAndPaintsNothing)
{
    const std::vector<std::pair<const char*, std::function<void()>>> interruptions = {
        {"Escape", [this] { Key(VK_ESCAPE); }},
        {"another copy", [this] { Form.Run("actCopy"); }},
        {"Ctrl+C", [this] { Key('C', TShiftState{ssCtrl}); }},
        {"another program takes the clipboard", [this] { Clipboard.SetForeignText(u"x"); }},
        {"the painter clicked again", [this] { Form.Run("actnStyleBrush"); }},
        {"the formula bar's cancel", [this] { Form.FormulaCancel(); }},
    };
    PrepareFormats();
    // Each interruption starts a fresh painter on B2, so one run cannot leave the painter out for
    // the next.
    for (const auto& [name, interrupt] : interruptions) {
        SCOPED_TRACE(name);
        Select({u"B2"});
        Form.Run("actnStyleBrush");
        ASSERT_TRUE(BrushOut());
        // C5 is selected without EndSelect, so nothing is painted before the interruption.
        Select({u"C5"});
        interrupt();
        EXPECT_FALSE(BrushOut());
        const std::size_t steps = Form.UndoList().size();
        Select({u"D2:D4"});
        Form.EndSelect();
        EXPECT_FALSE(Bold(u"D2"));
        EXPECT_EQ(Text(u"D2"), u"1") << "nothing of the clipboard is pasted";
        // No step is added: neither a paint nor a paste of the clipboard happened.
        EXPECT_EQ(Form.UndoList().size(), steps);
    }
}

TEST_F(CellFormClipboardTest, PaintingOverItsOwnRangeIsRefusedAndThePainterStaysOut)
{
    PrepareFormats();
    Select({u"B2:C3"});
    Form.Run("actnStyleBrush");
    Select({u"C3:D4"});
    Form.EndSelect();
    // B2:C3 and C3:D4 share C3, so the paint is refused with one error.
    EXPECT_EQ(Errors(), std::vector<WideString>{u"区域重叠不能执行该操作"});
    EXPECT_TRUE(BrushOut()) << "another selection can still take the formats";
    Select({u"D2:D4"});
    Form.EndSelect();
    EXPECT_TRUE(Bold(u"D2"));
}

TEST_F(CellFormClipboardTest, WithoutAWorkbookTheClipboardCommandsAreOff)
{
    Form.Run("actFileClose");
    for (const char* name : {"actCut", "actCopy", "actPaste", "actnStyleBrush"}) EXPECT_FALSE(Form.Action(name)->IsEnabled()) << name;
    // EndSelect with no workbook open must not report an error.
    Form.EndSelect();
    EXPECT_TRUE(Errors().empty());
}

} // namespace
