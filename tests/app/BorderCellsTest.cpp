/*
 * Tests how cell borders are read from a selection and written back by the border page.
 * ReadSelectionBorders turns the selected ranges into a TGdBorderHelper whose lines are present,
 * absent or mixed; Toggle, SetOuter, SetInner and ClearAll edit that helper, and ApplyBorders
 * writes it to the sheet inside RunCellFormatStep. The fixture's Line sets one border slot on one
 * cell, and StyleOf reads one slot back. Line numbers, used by the helper, and slot numbers, used
 * by cell styles, are separate: BorderSlotOfLine maps one to the other, and the inner lines have
 * no slot.
 */
#include "CellFormFixture.h"

#include "app/GdBorderCells.h"
#include "app/GdCellFormatStep.h"
#include "support/GridState.h"

namespace {

// The color every line set by the tests gets by default, so a read can compare Color against it.
constexpr TColor Red = 0x0000FF;

class BorderCellsTest : public CellFormTest {
protected:
    BorderCellsTest()
    {
        Form.Show({});
        Sheet().SetColCount(12);
        Sheet().SetRowCount(40);
    }
    void Line(std::u16string_view Name, int Slot, std::uint8_t Style, TColor Color = Red)
    {
        // Slot becomes a one-bit mask, so only that slot's style and color change on the cell.
        Cell(Name).ChangeStyle([&](TGdGridStyle& style) { style.SetBorders(1u << Slot, Style, Color); });
    }
    std::uint8_t StyleOf(std::u16string_view Name, int Slot)
    {
        const TGdCell* cell = Sheet().FindCell(At(Name).Col, At(Name).Row);
        // A cell that was never created reads as style 0, and reading does not create it.
        return cell ? cell->GetStyle().GetBorderStyle(Slot) : 0;
    }
    void Apply(const TGdBorderHelper& Borders)
    {
        RunCellFormatStep(Sheet(), [&] { ApplyBorders(Borders, Sheet()); });
    }
};

TEST_F(BorderCellsTest, InnerButtonsFollowTheSelectionShape)
{
    // Each case pairs a selection with whether the inner vertical and inner horizontal line
    // buttons exist: one cell has neither, a block has both, a row only the vertical one, a column
    // only the horizontal one, and the two-range case only the horizontal one.
    const struct {
        std::vector<std::u16string> Ranges;
        bool Vertical, Horizontal;
    } cases[] = {
        {{u"B2"}, false, false},
        {{u"B2:C3"}, true, true},
        {{u"B2:D2"}, true, false},
        {{u"B2:B5"}, false, true},
        {{u"B2", u"D4:D6"}, false, true},
    };
    for (const auto& c : cases) {
        Select(c.Ranges);
        const TGdBorderHelper borders = ReadSelectionBorders(Sheet());
        // The last range's text tells which case failed.
        EXPECT_EQ(borders.HasLine(InnerVerticalLine), c.Vertical) << WideToUtf8(c.Ranges.back());
        EXPECT_EQ(borders.HasLine(InnerHorizontalLine), c.Horizontal) << WideToUtf8(c.Ranges.back());
        // The inner button shows only where both inner lines exist.
        EXPECT_EQ(borders.ShowsInnerButton(), c.Vertical && c.Horizontal);
    }
}

TEST_F(BorderCellsTest, ReadsPresentAndMixedLines)
{
    Line(u"B2", 0, 2);
    Line(u"B3", 0, 2);
    Line(u"B2", 1, 3);
    Line(u"C2", 1, 3);
    // Slot 0 is set down the left column and slot 1 along the top row, so both read as present
    // with style 2 and red; the right slot on B2 alone leaves the outer right line absent but
    // makes the inner vertical line mixed.
    Line(u"B2", 2, 1); // right of B2: an inner vertical line that C3 lacks
    Select({u"B2:C3"});
    const TGdBorderHelper borders = ReadSelectionBorders(Sheet());
    EXPECT_TRUE(borders.Line(0).Present);
    EXPECT_EQ(borders.Line(0).LineStyle, 2);
    EXPECT_EQ(borders.Line(0).Color, Red);
    EXPECT_TRUE(borders.Line(1).Present);
    EXPECT_FALSE(borders.Line(2).Present || borders.Line(2).Mixed);
    EXPECT_TRUE(borders.Line(InnerVerticalLine).Mixed);
    EXPECT_FALSE(borders.Line(3).Mixed);
    EXPECT_FALSE(borders.Changed());
    // Reading borders must not create cells: C3 was never styled and stays absent.
    EXPECT_EQ(Sheet().FindCell(At(u"C3").Col, At(u"C3").Row), nullptr);

    Select({u"B2:B4"}); // B4 has no left line
    const TGdBorderHelper mixed = ReadSelectionBorders(Sheet());
    // B2 and B3 have the left line and B4 does not, so it reads mixed rather than present.
    EXPECT_FALSE(mixed.Line(0).Present);
    EXPECT_TRUE(mixed.Line(0).Mixed);
}

TEST_F(BorderCellsTest, OkLeavesAMixedLineUntilItsButtonIsUsed)
{
    Line(u"B2", 0, 2);
    Select({u"B2:B3"});
    TGdBorderHelper borders = ReadSelectionBorders(Sheet());
    ASSERT_TRUE(borders.Line(0).Mixed);
    // Only the top line is toggled; the mixed left line is left as it was, so applying writes the
    // top line alone.
    borders.Toggle(1, 5, Red); // top
    Apply(borders);
    EXPECT_EQ(StyleOf(u"B2", 0), 2);
    EXPECT_EQ(StyleOf(u"B3", 0), 0);
    EXPECT_EQ(StyleOf(u"B2", 1), 5);
    EXPECT_EQ(StyleOf(u"B3", 1), 0); // the top line is B2's only

    borders = ReadSelectionBorders(Sheet());
    // Using the left line's button replaces the mixed state, so both cells get style 1.
    borders.Toggle(0, 1, Red);
    Apply(borders);
    EXPECT_EQ(StyleOf(u"B2", 0), 1);
    EXPECT_EQ(StyleOf(u"B3", 0), 1);
}

TEST_F(BorderCellsTest, PresetsOnTheRangesOnlyAsOneStep)
{
    Select({u"A1:A2", u"C3:C4"});
    TGdBorderHelper borders = ReadSelectionBorders(Sheet());
    // The presets apply to each range on its own: in A1:A2, A1's slot 3 gets the inner style 3
    // while A2, at the range's edge, gets the outer style 1 there.
    borders.SetOuter(1, Red);
    borders.SetInner(3, Red);
    const std::vector<std::string> before = GridState(Sheet());
    const std::size_t steps = Form.UndoList().size();
    Apply(borders);
    EXPECT_EQ(StyleOf(u"A1", 1), 1);
    EXPECT_EQ(StyleOf(u"A1", 3), 3); // inner horizontal
    EXPECT_EQ(StyleOf(u"A2", 3), 1);
    EXPECT_EQ(StyleOf(u"C3", 1), 1);
    // Cells between and beside the two ranges are not created.
    EXPECT_EQ(Sheet().FindCell(At(u"A3").Col, At(u"A3").Row), nullptr);
    EXPECT_EQ(Sheet().FindCell(At(u"C1").Col, At(u"C1").Row), nullptr);
    ASSERT_EQ(Form.UndoList().size(), steps + 1);
    Form.Run("actUndo");
    EXPECT_EQ(GridState(Sheet()), before);

    borders = ReadSelectionBorders(Sheet());
    EXPECT_FALSE(borders.Line(0).Present);
    // The helper was read before A1 got its lines; cleared, it still removes them when applied,
    // because a cleared line is written as absent rather than left alone.
    borders.ClearAll();
    Line(u"A1", 0, 4);
    Line(u"A1", 3, 4);
    Apply(borders);
    EXPECT_EQ(StyleOf(u"A1", 0), 0);
    EXPECT_EQ(StyleOf(u"A1", 3), 0);
}

TEST(BorderHelper, LineButtons)
{
    // Built with the flags that give no inner vertical line, as for a single cell.
    TGdBorderHelper one(false, false, true);
    EXPECT_FALSE(one.HasLine(InnerVerticalLine));
    one.Toggle(InnerVerticalLine, 1, Red); // no such button for one cell
    EXPECT_FALSE(one.Changed());
    one.Toggle(6, 2, Red);
    EXPECT_TRUE(one.Line(6).Present);
    one.Toggle(6, 2, Red);
    EXPECT_FALSE(one.Line(6).Present);
    one.SetLine(0, 0, true, Red); // style 0 removes the line
    EXPECT_FALSE(one.Line(0).Present);
    EXPECT_EQ(BorderSlotOfLine(7), 6);
    EXPECT_EQ(BorderSlotOfLine(9), 5);
    EXPECT_EQ(BorderSlotOfLine(InnerHorizontalLine), std::nullopt);
}

} // namespace
