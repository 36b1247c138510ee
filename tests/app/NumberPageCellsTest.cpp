/*
 * Tests the glue between the number-format page and a sheet's selection. SelectionFormatText reads
 * one format for all selected ranges, ApplyNumberPage writes a page's format to them, and
 * RunCellFormatStep makes the writing a single undo step. The fixture shows the form with a 12 by
 * 40 sheet and holds a TGridHelper over scratch lists for the reads. An empty position stands for
 * the general format.
 */
#include "CellFormFixture.h"

#include "app/GdCellFormatStep.h"
#include "app/GdNumberFormatPage.h"
#include "app/GdNumberPageCells.h"
#include "app/GdScratchIntLists.h"
#include "app/GdSelectionAttribute.h"
#include "support/GridState.h"

#include <stdexcept>

namespace {

class NumberPageCellsTest : public CellFormTest {
protected:
    NumberPageCellsTest()
    {
        Form.Show({});
        Sheet().SetColCount(12);
        Sheet().SetRowCount(40);
    }
    void SetFormat(std::u16string_view Name, WideStringView Format)
    {
        // Only the format string is changed; the rest of the cell's style is kept.
        Cell(Name).ChangeStyle([Format](TGdGridStyle& style) { style.SetFormatString(Format); });
    }
    WideString FormatOf(std::u16string_view Name) { return Cell(Name).GetStyle().GetFormatString(); }
    WideString SelectionFormat() { return SelectionFormatText(Sheet(), Helper); }

    TGdScratchIntLists Lists;
    TGridHelper Helper{Lists};
};

// Overlapping rectangles are counted once: two 2-by-2 squares sharing one cell give 4 + 4 - 1 = 7,
// and a square inside another adds nothing. A million by a million gives 10^12, which needs more
// than 32 bits.
TEST(CoveredPositions, CountsOverlapsOnce)
{
    EXPECT_EQ(CoveredPositions({}), 0u);
    EXPECT_EQ(CoveredPositions({TRect{1, 1, 2, 2}}), 4u);
    EXPECT_EQ(CoveredPositions({TRect{1, 1, 2, 2}, TRect{2, 2, 3, 3}}), 7u);
    EXPECT_EQ(CoveredPositions({TRect{1, 1, 3, 3}, TRect{2, 2, 2, 2}}), 9u);
    EXPECT_EQ(CoveredPositions({TRect{1, 1, 1000000, 1000000}}), 1000000000000u);
}

// The selection's format is the shared one when every covered position agrees. It is empty, the
// general format, as soon as one position differs or has no cell.
TEST_F(NumberPageCellsTest, FormatDiffersOnTwoAndFourCells)
{
    SetFormat(u"A1", u"0.00");
    SetFormat(u"A2", u"0.00");
    SetFormat(u"B1", u"0.00");
    Select({u"A1:A2"});
    EXPECT_EQ(SelectionFormat(), u"0.00");
    Select({u"A1:B2"}); // B2 has no cell: the general format
    EXPECT_EQ(SelectionFormat(), u"");
    SetFormat(u"B2", u"0.00");
    EXPECT_EQ(SelectionFormat(), u"0.00");
    SetFormat(u"B2", u"0%");
    EXPECT_EQ(SelectionFormat(), u"");
    // Only the ranges' cells count, not the cross product of their rows and columns (A3, C1).
    SetFormat(u"A3", u"@");
    SetFormat(u"C1", u"@");
    Select({u"A1:A2", u"C3:C4"});
    SetFormat(u"C3", u"0.00");
    SetFormat(u"C4", u"0.00");
    EXPECT_EQ(SelectionFormat(), u"0.00");
}

TEST_F(NumberPageCellsTest, ReadingCreatesNoCell)
{
    // After a whole 5000 by 100000 sheet is read, neither corner position has a cell, so reading
    // created none.
    Sheet().SetColCount(5000);
    Sheet().SetRowCount(100000);
    SetFormat(u"C3", u"0.00");
    Sheet().GetSelection().SelectAll();
    EXPECT_EQ(SelectionFormat(), u""); // C3 and the empty positions differ
    EXPECT_EQ(Sheet().FindCell(1, 1), nullptr);
    EXPECT_EQ(Sheet().FindCell(4999, 99999), nullptr);
    Select({u"C3"});
    EXPECT_EQ(SelectionFormat(), u"0.00");
}

// Percent on a General page gives 0.00%. The write covers only the four cells of the two ranges,
// adds one undo entry named 设置单元格格式, and undo restores GridState exactly.
TEST_F(NumberPageCellsTest, OkWritesTheRangesAsOneStep)
{
    Select({u"A1:A2", u"C3:C4"});
    TGdNumberFormatPage page;
    page.Load(SelectionFormat());
    EXPECT_EQ(page.Category(), TGdFormatCategory::General);
    page.SelectCategory(TGdFormatCategory::Percent);
    const std::vector<std::string> before = GridState(Sheet());
    const std::size_t steps = Form.UndoList().size();
    // Everything done inside the lambda is grouped into one undo step.
    RunCellFormatStep(Sheet(), [&] { ApplyNumberPage(page, Sheet()); });
    for (const auto* name : {u"A1", u"A2", u"C3", u"C4"}) EXPECT_EQ(FormatOf(name), u"0.00%");
    EXPECT_EQ(Sheet().FindCell(1, 3), nullptr); // A3: in no range
    EXPECT_EQ(Sheet().FindCell(3, 1), nullptr); // C1
    ASSERT_EQ(Form.UndoList().size(), steps + 1);
    EXPECT_EQ(Form.UndoList().front(), u"设置单元格格式");
    Form.Run("actUndo");
    EXPECT_EQ(GridState(Sheet()), before);
}

// The mixed selection loads as General, but the page is unchanged, so each cell keeps its own
// format instead of getting the general one.
TEST_F(NumberPageCellsTest, UnchangedPageWritesNothing)
{
    SetFormat(u"A1", u"0.00");
    SetFormat(u"A2", u"0%");
    Select({u"A1:A2"});
    TGdNumberFormatPage page;
    page.Load(SelectionFormat());
    RunCellFormatStep(Sheet(), [&] { ApplyNumberPage(page, Sheet()); });
    EXPECT_EQ(FormatOf(u"A1"), u"0.00");
    EXPECT_EQ(FormatOf(u"A2"), u"0%");
}

TEST_F(NumberPageCellsTest, AFailingStepLeavesCellsAndHistoryAsTheyWere)
{
    Enter(u"A1", u"5");
    Select({u"A1:B2"});
    const std::vector<std::string> before = GridState(Sheet());
    const std::vector<WideString> undo = Form.UndoList();

    TGdNumberFormatPage tooLong;
    tooLong.SelectCategory(TGdFormatCategory::Custom);
    tooLong.SetCustomText(WideString(256, u'0'));
    // The over-long format throws from inside the step.
    EXPECT_THROW(RunCellFormatStep(Sheet(), [&] { ApplyNumberPage(tooLong, Sheet()); }), EGdError);

    TGdNumberFormatPage percent;
    percent.SelectCategory(TGdFormatCategory::Percent);
    // A throw after the page has already written still rolls back: the cells, the undo list and
    // the empty redo list are all as before.
    EXPECT_THROW(RunCellFormatStep(Sheet(),
                                   [&] {
                                       ApplyNumberPage(percent, Sheet());
                                       throw std::runtime_error("a later page failed");
                                   }),
                 std::runtime_error);
    EXPECT_EQ(GridState(Sheet()), before);
    EXPECT_EQ(Form.UndoList(), undo);
    EXPECT_TRUE(Form.RedoList().empty());
}

} // namespace
