/*
 * Exercises the alignment and protection pages of the cell format dialog against a real sheet: a
 * page loads its controls from the selected cells' styles, the test clicks them as a user would,
 * and the page writes back inside RunCellFormatStep. The fixture shows the form, gives the sheet
 * 12 columns and 40 rows, and reads styles by cell name. ApplyAndUndo checks the written result,
 * then checks that exactly one undo step was recorded and that running the undo action brings back
 * the grid state taken before. Both pages read through a shared helper built over scratch integer
 * lists.
 */
#include "CellFormFixture.h"

#include "app/GdAlignmentPage.h"
#include "app/GdCellFormatStep.h"
#include "app/GdProtectionPage.h"
#include "app/GdScratchIntLists.h"
#include "support/GridState.h"

namespace {

class FormatPagesTest : public CellFormTest {
protected:
    FormatPagesTest()
    {
        Form.Show({});
        Sheet().SetColCount(12);
        Sheet().SetRowCount(40);
    }
    void Style(std::u16string_view Name, const std::function<void(TGdGridStyle&)>& Change) { Cell(Name).ChangeStyle(Change); }
    const TGdGridStyle& StyleOf(std::u16string_view Name) { return Cell(Name).GetStyle(); }
    // Applies as OK does and checks that one Undo gives back the sheet.
    void ApplyAndUndo(const std::function<void()>& Apply, const std::function<void()>& Check)
    {
        // The whole grid state is captured, not only the cells under test, so the undo comparison
        // also catches stray cells created outside the selection.
        const std::vector<std::string> before = GridState(Sheet());
        const std::size_t steps = Form.UndoList().size();
        RunCellFormatStep(Sheet(), Apply);
        Check();
        // ASSERT stops the test when the change landed as zero or several steps, since a single
        // undo could then not restore the state taken before.
        ASSERT_EQ(Form.UndoList().size(), steps + 1);
        Form.Run("actUndo");
        EXPECT_EQ(GridState(Sheet()), before);
    }

    TGdScratchIntLists Lists;
    // Helper is built over Lists, which works only because Lists is declared first and members are
    // initialised in declaration order.
    TGridHelper Helper{Lists};
};

TEST_F(FormatPagesTest, AlignmentReadsGreyAndNoSelectionWhereCellsDiffer)
{
    Style(u"A1", [](TGdGridStyle& s) { s.SetHorzAlign(TGdGridHorzAlign::haRight); s.SetWrapText(true); });
    Style(u"A2", [](TGdGridStyle& s) { s.SetHorzAlign(TGdGridHorzAlign::haRight); s.SetVertAlign(TGdGridVertAlign::vaTop); });
    Select({u"A1:A2"});
    TGdAlignmentPage page;
    page.Load(Sheet(), Helper);
    // Both cells are right-aligned, which reads as item 3; their vertical alignments differ (A2
    // top, A1 left as it was), so no vertical item is selected; only A1 wraps, so wrap reads grey.
    EXPECT_EQ(page.Horizontal(), 3);
    EXPECT_EQ(page.Vertical(), std::nullopt);
    EXPECT_EQ(page.Wrap.State, TGdCheckState::Grey);
    EXPECT_EQ(page.Shrink.State, TGdCheckState::Unchecked);
    EXPECT_EQ(page.Merge.State, TGdCheckState::Unchecked);

    Select({u"A2"});
    page.Load(Sheet(), Helper);
    // Top alone reads as vertical item 0; justify has no item in the horizontal list, so after the
    // change the horizontal reads as none.
    EXPECT_EQ(page.Vertical(), 0);
    Style(u"A2", [](TGdGridStyle& s) { s.SetHorzAlign(TGdGridHorzAlign::haJustify); });
    page.Load(Sheet(), Helper);
    EXPECT_EQ(page.Horizontal(), std::nullopt); // no item for it
}

TEST_F(FormatPagesTest, AlignmentWritesOnlyWhatChangedAsOneStep)
{
    Style(u"A1", [](TGdGridStyle& s) { s.SetWrapText(true); s.SetHorzAlign(TGdGridHorzAlign::haLeft); });
    Select({u"A1:B2"});
    TGdAlignmentPage page;
    page.Load(Sheet(), Helper);
    // A1 wraps and the other cells of A1:B2 do not, so the box starts grey.
    page.Wrap.Click(); // grey gives checked
    page.Shrink.Click();
    page.Merge.Click();
    // Item 1 turns out to be vertical center, as the check below shows; the out-of-range 7 is
    // ignored and item 1 stays selected.
    page.SelectVertical(1);
    page.SelectVertical(7); // no such item
    ApplyAndUndo([&] { page.Apply(Sheet()); }, [&] {
        EXPECT_TRUE(StyleOf(u"B2").WrapText());
        EXPECT_TRUE(StyleOf(u"B2").ShrinkToFit());
        EXPECT_EQ(StyleOf(u"B2").GetVertAlign(), TGdGridVertAlign::vaCenter);
        // The horizontal list was never touched, so A1 keeps its left alignment: only settings
        // changed on the page are written.
        EXPECT_EQ(StyleOf(u"A1").GetHorzAlign(), TGdGridHorzAlign::haLeft); // not changed
        EXPECT_TRUE(Sheet().GetSelection().IsMergedArea());
    });
}

TEST_F(FormatPagesTest, ProtectionOnTheRangesCellsOnly)
{
    Style(u"A1", [](TGdGridStyle& s) { s.SetHidden(true); });
    Select({u"A1:A2", u"C3:C4"});
    TGdProtectionPage page;
    page.Load(Sheet(), Helper);
    EXPECT_EQ(page.Hidden.State, TGdCheckState::Grey);
    // No cell in the ranges sets locked, so the box shows whatever the default style holds.
    EXPECT_EQ(page.Locked.State, DefaultStyle().Locked() ? TGdCheckState::Checked : TGdCheckState::Unchecked);
    page.Locked.Click();
    const bool locked = page.Locked.IsChecked();
    ApplyAndUndo([&] { page.Apply(Sheet()); }, [&] {
        for (const auto* name : {u"A1", u"A2", u"C3", u"C4"}) EXPECT_EQ(StyleOf(name).Locked(), locked);
        EXPECT_TRUE(StyleOf(u"A1").Hidden()); // the hide box was not touched
        // A3 and C1 lie beside the two ranges; applying must not create cells there.
        EXPECT_EQ(Sheet().FindCell(At(u"A3").Col, At(u"A3").Row), nullptr);
        EXPECT_EQ(Sheet().FindCell(At(u"C1").Col, At(u"C1").Row), nullptr);
    });
    // Hidden was grey because only A1 had it; this click makes the box set hidden on every cell of
    // both ranges, including C4.
    page.Hidden.Click();
    RunCellFormatStep(Sheet(), [&] { page.Apply(Sheet()); });
    EXPECT_TRUE(StyleOf(u"C4").Hidden());
}

} // namespace
